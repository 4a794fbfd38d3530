#include "framework/config/config_text_writer.h"

#include "framework/config/config_lines.h"
#include "framework/config/simple_value.h"
#include "framework/serialization/serializer_kinds.h"
#include "framework/text/string_free.h"

namespace framework {
namespace {

/// Bytes of text that most documents do not outgrow, such as a profile.
constexpr size_t kTextRoom = 16 * 1024;
/// Items open inside each other, as deep as most documents go.
constexpr size_t kOpenRoom = 16;

}  // namespace

ConfigTextWriter::ConfigTextWriter() {
    StartMessage({});
}

void ConfigTextWriter::Read(std::span<const uint8_t>) {
    throw std::logic_error("A configuration writer does not read");
}

void ConfigTextWriter::StartMessage(std::span<uint8_t>) {
    _text.clear();
    _text.reserve(kTextRoom);
    _open.reserve(kOpenRoom);
    _open.clear();
    _starts.clear();
    _array = 0;
    Begin(ConfigLines::kRootName, false);
}

int ConfigTextWriter::WriteEnd(std::span<uint8_t> data, bool align) {
    return WriteTextBody(Text(), data, align);
}

std::string ConfigTextWriter::Text() const {
    std::string text = _text;
    for (size_t depth = _open.size(); depth-- > 0;) {
        if (_open[depth] != EOpen::Empty) text.append(depth, '\t');
        text.append(Closing(_open[depth]));
    }
    return text;
}

void ConfigTextWriter::StartArray(Name name) {
    StartObject(name);
    _array = _open.size();
}

void ConfigTextWriter::StartObject(Name name) {
    AddChild(EOpen::Object);
    Begin(name, false);
}

void ConfigTextWriter::StartArrayEntry() {
    if (_array == 0) throw SerializationError("No array is open");
    if (_open.size() < _array) throw std::logic_error("The array was closed before its entry");
    while (_open.size() > _array) Close();
    AddChild(EOpen::Collection);
    Begin({}, true);
}

void ConfigTextWriter::EndArray() {
    if (_open.size() != _array) EndObject();
    EndObject();
    _array = 0;
}

void ConfigTextWriter::EndObject() {
    if (_open.size() > 1) Close();
}

bool ConfigTextWriter::Has(Name name) const {
    // The members of the open item are the lines below its own one tab deeper, which nothing else in the text starts
    // with: a text written holds no line end.
    if (_open.back() != EOpen::Object) return false;
    std::string line = "\n";
    line.append(_open.size(), '\t').append(name).append(ConfigLines::kNameSeparator);
    return std::string_view(_text).substr(_starts.back()).find(line) != std::string_view::npos;
}

void ConfigTextWriter::Begin(Name name, bool isElement) {
    _starts.push_back(_text.size());
    _text.append(_open.size(), '\t');
    if (!isElement) _text.append(name).append(ConfigLines::kNameSeparator);
    _open.push_back(EOpen::Empty);
}

void ConfigTextWriter::AddChild(EOpen kind) {
    EOpen& open = _open.back();
    if (open == EOpen::Empty) {
        open = kind;
        _text += kind == EOpen::Object ? "{\n" : "[\n";
    } else if (open != kind) {
        throw ConfigSerializerException("An item cannot hold both members and elements");
    }
}

void ConfigTextWriter::Close() {
    if (_open.size() == _array) _array = _array == 0 ? 0 : std::numeric_limits<size_t>::max();
    const EOpen open = _open.back();
    _open.pop_back();
    _starts.pop_back();
    if (open != EOpen::Empty) _text.append(_open.size(), '\t');
    _text += Closing(open);
}

std::string_view ConfigTextWriter::Closing(EOpen open) {
    switch (open) {
        case EOpen::Empty: return "null,\n";
        case EOpen::Object: return "},\n";
        case EOpen::Collection: return "],\n";
    }
    return {};
}

template <class T>
void ConfigTextWriter::Put(Name field, const T& value) {
    if (field == ConfigLines::kSelf)
        throw std::logic_error("A configuration writer cannot give an item a value of its own");
    AddChild(EOpen::Object);
    StringFree& text = ConfigLines::ValueText();
    text.Clear();
    if constexpr (std::is_same_v<T, std::optional<std::string_view>>) {
        WriteValueText(text, value.value_or(""));
    } else if constexpr (std::is_same_v<T, Guid>) {
        WriteValueText(text, std::string_view(value.ToString()));
    } else {
        WriteValueText(text, value);
    }
    _text.append(_open.size(), '\t')
        .append(field)
        .append(ConfigLines::kNameSeparator)
        .append(text.Content())
        .append(",\n");
}

template <class T>
T ConfigTextWriter::Take(Name) {
    throw std::logic_error("A configuration writer does not read");
}

template class SerializerOfKinds<ConfigTextWriter>;

}  // namespace framework
