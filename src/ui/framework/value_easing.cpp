/*
 * Instantiates both tween types once, as the header's extern template declarations require.
 */
#include "ui/framework/value_easing.h"

template class BasicValueEasing<float, EasingEquations>;
template class BasicValueEasing<double, EasingDoubleEquations>;
