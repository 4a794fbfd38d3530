#pragma once

#include <nlohmann/json_fwd.hpp>

#include "framework/serialization/serializer.h"

namespace framework {

/// Records as JSON objects, for the lobby's HTTP API and the battle storage. Booleans are the numbers 1 and 0.
/// Objects and arrays that a reader asks for but the text lacks are made empty, so their fields read as defaults.
class JsonSerializer final : public SerializerOfKinds<JsonSerializer> {
public:
    JsonSerializer();
    explicit JsonSerializer(nlohmann::ordered_json object);
    ~JsonSerializer() override;

    /// Parses JSON from outside. Throws `SerializationError` when it is malformed or nested absurdly deep.
    static nlohmann::ordered_json Parse(std::string_view text);
    /// The same without the cost of an exception, for a text that a caller refuses without saying why: none where
    /// Parse would throw.
    static std::optional<nlohmann::ordered_json> ParseQuietly(std::string_view text);

    /// The JSON text with the values of the members that hold a player's keys ("JoinKey", "SessionKey", "InstallId",
    /// "AppKey", in any case) written as "***", for a log line.
    static std::string MaskSecrets(std::string_view json);

    /// Throws unless the text is one JSON object.
    void Read(std::string_view text);
    /// Null counts as an empty object.
    void ReadJson(nlohmann::ordered_json object);
    void StartMessage();
    const nlohmann::ordered_json& Root() const { return *_data; }
    std::string ToString(bool prettyPrint = false) const;

    void Read(std::span<const uint8_t> data) override;
    void StartMessage(std::span<uint8_t> data) override;
    /// Indented, two blanks a level.
    int WriteEnd(std::span<uint8_t> data, bool align) override;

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
    using Json = nlohmann::ordered_json;

    /// An object on the way from the root to the current one. Only the last one grows, so the pointers hold.
    struct Step {
        Json* Object;
        bool IsArrayEntry = false;
        mutable size_t Next = 0;  // just after the member last found or added: fields come in the order written
    };

    /// The current object's member of that name, or null.
    Json* Member(Name name) const;
    /// Warns when the member is missing.
    const Json* Find(Name field) const;
    const std::string* FindText(Name field) const;
    Json& FindOrAdd(Name name, Json empty);
    /// A new member at the end of the current object, whose name it must not hold yet.
    Json& Add(Name name, Json value);
    void Set(Name field, Json value);
    template <class T>
    T GetInteger(Name field) const;

    std::unique_ptr<Json> _data;
    std::vector<Step> _path;
    std::optional<std::string> _arrayName;
    size_t _beforeArrayEntry = 0;  // the object current when the open array began, as the length of its path
    size_t _nextArrayIndex = 0;
};

/// Dumps records.
struct QuarnSerializableJsonExtensions {
    static std::string ToJson(const auto& record, bool prettyPrint = false) {
        JsonSerializer serializer;
        record.Save(serializer);
        return serializer.ToString(prettyPrint);
    }
};

extern template class SerializerOfKinds<JsonSerializer>;

}  // namespace framework
