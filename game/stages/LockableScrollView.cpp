// Creation of the skewer stage's lockable scrolling strip, as the engine creates its own.
#include "game/stages/LockableScrollView.h"

LockableScrollView* LockableScrollView::create(engine::Size viewSize) {
    auto* view = new LockableScrollView();
    view->init();
    view->setViewSize(viewSize);
    view->autorelease();
    return view;
}
