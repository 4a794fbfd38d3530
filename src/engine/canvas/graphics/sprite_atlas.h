#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

/// A sheet of the interface's pictures: the picture `<name>.png` beside the list `<name>.atlas` of the sprites on it,
/// one name a line. A small value.
class SpriteAtlas {
public:
    SpriteAtlas() = default;
    /// `path` names the sheet's picture. Throws when the sheet has no list.
    static SpriteAtlas Load(std::string_view path);

    explicit operator bool() const { return _texture != nullptr; }

    /// The sheet's file name without its folder and extension.
    const std::string& Name() const { return _name; }
    int SpriteCount() const { return static_cast<int>(_spriteNames.size()); }
    const std::vector<std::string>& SpriteNames() const { return _spriteNames; }
    std::shared_ptr<const Texture> GetTexture() const { return _texture; }

private:
    std::string _name;
    std::vector<std::string> _spriteNames;
    std::shared_ptr<const Texture> _texture;
};

}  // namespace engine
