#pragma once

#include "framework/containers/struct_buffers.h"
#include "framework/serialization/serializer.h"

namespace framework {

/// A record with every kind of value, a nested record and a list.
struct SampleRecord {
    struct Entry {
        int16_t Id = 0;

        void Save(auto& out) const { out.SetInt16("id", Id); }
        void Load(auto& in) { Id = in.GetInt16("id"); }
        bool operator==(const Entry&) const = default;
    };

    bool Flag = false;
    int8_t Small = 0;
    uint16_t Short = 0;
    int32_t Signed = 0;
    uint32_t Unsigned = 0;
    int64_t Long = 0;
    uint64_t Huge = 0;
    float Share = 0;
    std::string Text;
    NString64 Nick;
    DateTime When;
    Guid Id;
    Entry Best;
    StructList6<Entry> Entries;
    ENetworkEncoding Last{};

    void Save(auto& out) const { Fields(Saving(out), *this); }
    void Load(auto& in) { Fields(Loading(in), *this); }

    static void Fields(auto io, auto& self) {
        io.Field("flag", self.Flag);
        io.Field("small", self.Small);
        io.Field("short", self.Short);
        io.Field("signed", self.Signed);
        io.Field("unsigned", self.Unsigned);
        io.Align8();
        io.Field("long", self.Long);
        io.Field("huge", self.Huge);
        io.Field("share", self.Share);
        io.Field("text", self.Text);
        io.Field("nick", self.Nick);
        io.Field("when", self.When);
        io.Field("guid", self.Id);
        io.Field("best", self.Best);
        io.List("count", As<uint8_t>, "entries", self.Entries, [&](auto& entry) { io.Field("", entry); });
        io.Field("last", self.Last);
    }

    bool operator==(const SampleRecord&) const = default;
};

/// Reads a sample record from any bytes and writes it again. An error is a fine answer; a crash is not.
template <class Serializer>
void ReadAndRewrite(std::span<const uint8_t> body) {
    try {
        Serializer serializer;
        serializer.Read(body);
        SampleRecord record;
        record.Load(serializer);
        Bytes room(body.size());
        if constexpr (requires { serializer.Cursor(); }) serializer.StartMessage(room);
        record.Save(serializer);
        serializer.WriteEnd(room, true);
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): a refused input is a good answer
    }
}

/// The same for a form that one class writes and another reads: once a text has loaded and saved, what it saved must
/// load again.
template <class Reader, class Writer>
void ReadAndRewrite(std::span<const uint8_t> body) {
    SampleRecord record;
    Writer out;
    try {
        Reader in;
        in.Read(body);
        record.Load(in);
        record.Save(out);
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): a refused input is a good answer
        return;
    }
    const std::string text = out.Text();
    Reader again;
    again.Read({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    SampleRecord reloaded;
    reloaded.Load(again);
}

}  // namespace framework
