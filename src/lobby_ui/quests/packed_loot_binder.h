#pragma once

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text.h"
#include "gamedata/economy/loot_item.h"
#include "lobby_ui/layer.h"
#include "ui/binding/binder.h"

namespace lobby_ui {

/// The picture of a reward; the empty sprite for none.
Sprite PictureOfLoot(LootItem item);

/// Shows a packed loot item as its picture and amount; see ui/quests/loot.
class PackedLootBinder final : public ValueBinder<int64_t> {
public:
    static void Describe(TypeBuilder<PackedLootBinder>& type);

private:
    void Bind(bool init) override;

    Handle<Image> _image;
    Handle<Text> _amount;
};

}  // namespace lobby_ui
