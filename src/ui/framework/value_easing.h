#pragma once
// A tween: a value moving from `from` to `to` over `duration` along an easing equation, advanced by
// its owner with the frame time. Owners read Current each frame and drop the tween once EndReached
// holds; a new target while it runs is a new tween starting at the old one's Current.
//
// ValueEasing runs in single precision, DoubleEasing in double precision (the credits counter).
//
//   ValueEasing fill(0.0f, 1.0f, 0.4f, SplineEasing::QuadOut);
//   fill.Increase(frameSeconds);
//   const float shown = fill.Current();

#include "ui/framework/easing_equations.h"

#include <algorithm>

template <class T, class Equations>
class BasicValueEasing {
public:
    using Equation = T (*)(T t, T b, T c, T d);

    // A duration of exactly 0 starts at `to`; a negative one stays at `from` for good.
    BasicValueEasing(T from, T to, T duration, SplineEasing easing)
        : BasicValueEasing(from, to, duration, Equations::ForCurve(easing)) {}

    BasicValueEasing(T from, T to, T duration, Equation equation)
        : from_(from),
          change_(to - from),
          duration_(duration),
          current_(duration == 0 ? to : from),
          equation_(equation != nullptr ? equation : &Equations::Linear) {}

    // Moves the clock on by `delta`, never past the duration. Does nothing for a duration of 0 or less.
    void Increase(T delta) {
        if (duration_ <= 0) return;
        SetElapsed(std::min(elapsed_ + delta, duration_));
    }

    // Puts the clock at `time`, never past the duration. A tween without a positive duration keeps
    // its value: there is no curve to be on.
    void SetTime(T time) {
        if (duration_ <= 0) return;
        SetElapsed(std::min(time, duration_));
    }

    bool EndReached() const { return duration_ <= elapsed_; }
    T Current() const { return current_; }

private:
    void SetElapsed(T elapsed) {
        elapsed_ = elapsed;
        current_ = equation_(elapsed_, from_, change_, duration_);
    }

    T from_;
    T change_;
    T duration_;
    T elapsed_ = 0;
    T current_;
    Equation equation_;
};

using ValueEasing = BasicValueEasing<float, EasingEquations>;
using DoubleEasing = BasicValueEasing<double, EasingDoubleEquations>;

extern template class BasicValueEasing<float, EasingEquations>;
extern template class BasicValueEasing<double, EasingDoubleEquations>;
