/*
 * Matches a movement cue to the sides that have a post beside the player. Update asks the HUD
 * about both sides, and from those two answers come the text key, the hint's key and the visible
 * key caps. Without a world or a main player the cue stays as it was last set.
 */
#include "hud/widgets/move_keys_cue.h"

#include "engine/canvas/text/text.h"
#include "engine/types/type_builder.h"
#include "hud/screen/hud.h"
#include "hud/screen/player_ui.h"
#include "pve/hints/ui_hint.h"
#include "scene/world/game_world_view.h"

namespace hud {

void MoveKeysCue::Describe(TypeBuilder<MoveKeysCue>& type) {
    type.Field("_key", &MoveKeysCue::_key)
        .Field("_text", &MoveKeysCue::_text)
        .Field("_hint", &MoveKeysCue::_hint)
        .Field("_leftKey", &MoveKeysCue::_leftKey)
        .Field("_rightKey", &MoveKeysCue::_rightKey);
}

std::string MoveKeysCue::KeyFor(const std::string& key, bool canGoLeft, bool canGoRight) {
    // With no free post either way, as between two lives, both keys stay named: either may work once one frees.
    if (canGoLeft == canGoRight) return key;
    return key + (canGoLeft ? "Left" : "Right");
}

void MoveKeysCue::Update() {
    const GameWorldView* world = GameWorldView::Current();
    const PlayerUI* player = world ? world->MainPlayerUI() : nullptr;
    if (!player) return;
    const bool left = player->Hud().HasPostBeside(true);
    const bool right = player->Hud().HasPostBeside(false);
    const std::string key = KeyFor(_key, left, right);
    if (_text && _text->TextKey() != key) _text->SetTextKey(key);
    if (_hint) _hint->_descriptionLocalizeKey = key;
    // With a post on the left alone, the left cap shows and the right one hides; with both or
    // neither, both show.
    if (_leftKey) _leftKey->SetActive(left || !right);
    if (_rightKey) _rightKey->SetActive(right || !left);
}

}  // namespace hud
