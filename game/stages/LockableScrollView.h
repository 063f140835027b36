// The skewer stage's scrolling strip: the engine's scroll view with a move lock, so the plates
// stay put while a piece picked from them is being dragged.
#pragma once

#include "engine/ui/ScrollView.h"

class LockableScrollView : public engine::ScrollView {
  public:
    static LockableScrollView* create(engine::Size viewSize);

    // While locked, a finger moving over the strip does not scroll it; touches still begin
    // and end on it as usual.
    void move_bool_value(bool locked) { move_locked = locked; }
    bool isMoveLocked() const { return move_locked; }

  protected:
    bool canMove() const override { return !move_locked; }

  private:
    LockableScrollView() = default;

    bool move_locked = false;
};
