// Building the skewer with real touches: picking a piece, dragging it, landing it on the stick
// slot by slot with the skewer record, dropping it elsewhere, the move lock of the strip, the
// touch gate, and a drag that the system cancels.
#include "engine/scene/Sprite.h"
#include "game/app/DesignScale.h"
#include "game/app/GameGlobals.h"
#include "game/stages/LockableScrollView.h"
#include "game/stages/view_1.h"
#include "tests/game/view1_fixture.h"

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

std::string textureOf(const engine::Node* node) {
    return static_cast<const engine::Sprite*>(node)->getTextureFileName();
}

TEST_F(View1Test, FiveLandingsFillTheSlotsInOrderAndWriteTheRecord) {
    enterStage();
    // Group, then the plate (of the first page) the piece is taken from.
    struct Landing {
        int group;
        int plate;
    } landings[] = {{2, 3}, {1, 0}, {3, 2}, {3, 1}, {1, 3}};
    int group = 1;
    for (const Landing& landing : landings) {
        if (landing.group != group) chooseGroup(landing.group);
        group = landing.group;
        landFrom(landing.plate);
    }
    EXPECT_EQ(stage->stick_count, 5);
    for (int slot = 1; slot <= 5; ++slot) {
        SCOPED_TRACE(slot);
        const Landing& landing = landings[slot - 1];
        EXPECT_EQ(stick_item_main[slot], landing.group);
        EXPECT_EQ(stick_item_sub[slot], landing.plate + 1);
        engine::Node* piece = stage->getChildByTag(1000 + slot);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->getPosition(), stage->slot_pos[slot]);
        EXPECT_EQ(textureOf(piece), "Stick_item_" + std::to_string(landing.group) + "_" +
                                        std::to_string(landing.plate + 1) + "_1.png");
        EXPECT_FLOAT_EQ(piece->getScale(), designScale());
    }
    for (int untouched : {0, 6, 7}) {
        EXPECT_EQ(stick_item_main[untouched], 0);
        EXPECT_EQ(stick_item_sub[untouched], 0);
    }
    EXPECT_TRUE(stage->next_btn->isVisible());
}
} // namespace
