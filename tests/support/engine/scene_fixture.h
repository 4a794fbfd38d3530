#pragma once

#include "engine/platform/assets.h"
#include "engine/scene/instantiate.h"
#include "support/engine/engine_test.h"

namespace engine {

MATCHER_P2(IsWithin, distance, expected, "") {
    *result_listener << "which is " << arg.x << " " << arg.y << " " << arg.z;
    return Distance(arg, expected) <= distance;
}

/// A test on objects that are written out in the test itself.
class SceneFixture : public EngineTest {
protected:
    /// Builds an object with that content.
    Object& Build(const std::string& content) {
        const std::string path = "test/object" + std::to_string(++_count);
        Assets::Put(path + ".xml", "<Object name='Top'>" + content + "</Object>");
        return *(_top = &Instantiate(path));
    }
    Object& Named(std::string_view name) const { return *Handle<Object>(_top->FindDeep(name)); }

private:
    Handle<Object> _top;
    int _count = 0;
};

}  // namespace engine
