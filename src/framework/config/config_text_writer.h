#pragma once

#include "framework/serialization/serializer.h"

namespace framework {

/// Writes configuration text as it goes, the form of the profile file. A field reads back only as the type it was
/// written with; any other reads as the default. For records that write each name once in an object and each object
/// in one go, as a record's `Save` does: a name written twice appears twice, a member named "_" or a return into a
/// closed array throws. It only writes: reading from it throws, but `Has` answers for the open item.
class ConfigTextWriter final : public SerializerOfKinds<ConfigTextWriter> {
public:
    ConfigTextWriter();

    // The interface's structural calls, which the reader and JsonSerializer declare too: their bodies share nothing for
    // a base to hold.
    void Read(std::span<const uint8_t> data) override;
    void StartMessage(std::span<uint8_t> data) override;
    int WriteEnd(std::span<uint8_t> data, bool align) override;
    /// What `WriteEnd` would put into a buffer, whatever its length: every item still open is closed.
    std::string Text() const;

    void StartArray(Name name) override;
    void StartObject(Name name) override;
    void StartArrayEntry() override;
    void EndArray() override;
    void EndObject() override;
    ENetworkEncoding Encoding() const override { return ENetworkEncoding::Json; }
    bool Has(Name name) const override;

    /// For every kind of value; instantiated in the source.
    template <class T>
    void Put(Name field, const T& value);
    template <class T>
    T Take(Name field);

private:
    /// What an open item has become: its first child decides.
    enum class EOpen : uint8_t { Empty, Object, Collection };

    /// Writes the start of an item's line; a member's name, unless the item is an element of a collection.
    void Begin(Name name, bool isElement);
    /// Makes the innermost open item an object, or a collection, for a child that comes.
    void AddChild(EOpen kind);
    void Close();
    static std::string_view Closing(EOpen open);

    std::string _text;
    std::vector<EOpen> _open;     // from the root inwards
    std::vector<size_t> _starts;  // where the line of each open item starts in `_text`
    /// The depth of the open array's item, plus one; zero when none is open.
    size_t _array = 0;
};

extern template class SerializerOfKinds<ConfigTextWriter>;

}  // namespace framework
