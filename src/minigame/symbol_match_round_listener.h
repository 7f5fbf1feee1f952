#pragma once
// What a round asks of the views and the sound around it, one call per action, in the order the
// round makes them. The round never waits for an answer; the scene's game component forwards
// each call to its view, and a test writes them down.

#include "minigame/symbol_match_config.h"

class SymbolMatchRoundListener {
public:
    virtual ~SymbolMatchRoundListener() = default;

    // The board's buttons show these symbols, in button order.
    virtual void ShowBoard(const SymbolList& board) = 0;
    // The code just replaced plays its resolve animation.
    virtual void ResolveCode(const SymbolList& previousCode) = 0;
    // The preview shows a new code from its first symbol.
    virtual void ShowCode(const SymbolList& code) = 0;
    // The preview moves on by one tapped symbol.
    virtual void AdvanceCode() = 0;

    // The next enemy flies in; the ship's charge starts over.
    virtual void FlyInEnemy() = 0;
    // A correct tap short of the code's end charges the ship.
    virtual void ChargeShip() = 0;
    // A finished code: the ship shoots and the enemy explodes.
    virtual void Shoot() = 0;
    // A wrong tap: the danger warning plays and the ship's charge is cleared.
    virtual void ResetShip() = 0;
    // A finished code adds to the streak; fast picks the fast texts.
    virtual void PlayCombo(bool fast) = 0;

    virtual void PlayAlarmSound() = 0;
    virtual void PlayExplosionSound() = 0;
    virtual void PlayVictorySound() = 0;

    virtual void ScoreChanged() = 0;
    // Once per round, after its last tap.
    virtual void RoundFinished() = 0;
};
