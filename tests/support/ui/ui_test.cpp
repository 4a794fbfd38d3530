/*
 * Registers the interface's types, sets up a canvas, and builds test markup on it through the
 * normal asset path.
 */
#include "support/ui/ui_test.h"

#include "engine/canvas/canvas.h"
#include "engine/platform/assets.h"
#include "engine/scene/instantiate.h"
#include "engine/types/type_builder.h"
#include "framework/register_types.h"
#include "ui/register_types.h"

namespace ui {

UiTest::UiTest() {
    framework::RegisterTypes(TypeRegistry::Current());
    ui::RegisterTypes(TypeRegistry::Current());
    Stage = Object::Create("Stage");
    Stage->Add<Canvas>();
}

Object& UiTest::Put(std::string_view xml) {
    // The text is stored as an asset because Instantiate loads by path, which it takes without the
    // ".xml".
    Assets::Put("ui/under_test.xml", xml);
    Object& object = Instantiate("ui/under_test", Stage);
    // One frame runs before the object is returned, so its layout can be tested at once.
    Step();
    return object;
}

}  // namespace ui
