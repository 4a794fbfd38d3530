/*
 * Keeps typed preferences in memory and mirrors them to a text file in the current save folder.
 * Each call goes through `PrefStore::Open`, which first changes over to another file if the save
 * folder has changed. Reads and writes then work on the map alone. A change only notes the time,
 * and the end-of-frame hook writes the whole file once the delay has passed; an explicit save, a
 * change of folder and the store's destruction write without waiting.
 */
#include "engine/platform/prefs.h"

#include <variant>

#include "engine/frame/frame_loop.h"
#include "engine/frame/runtime.h"
#include "engine/frame/time.h"
#include "engine/platform/folders.h"
#include "engine/text/format.h"
#include "engine/text/parse.h"
#include "engine/text/strings.h"

namespace engine {
namespace {

using PrefValue = std::variant<int32_t, float, std::string>;

// The file has one line a key: its kind, the key and the value, separated by tabs. The percent sign comes first.
constexpr std::pair<std::string_view, std::string_view> kPrefEscapes[] = {
    {"%", "%25"}, {"\t", "%09"}, {"\n", "%0A"}, {"\r", "%0D"}};

std::string EscapePref(std::string text) {
    // With the percent sign first, the signs that later escapes bring in are not escaped again: a
    // tab becomes "%09" and not "%2509".
    for (const auto& [plain, escaped] : kPrefEscapes) text = Replace(text, plain, escaped);
    return text;
}

std::string UnescapePref(std::string text) {
    // Runs backwards so that "%25" is resolved last. The text "%09" is stored as "%2509" and comes
    // back intact; resolving "%25" first would turn it into a tab.
    for (auto pair = std::rbegin(kPrefEscapes); pair != std::rend(kPrefEscapes); ++pair) {
        text = Replace(text, pair->second, pair->first);
    }
    return text;
}

// The kind is written out because the value alone cannot tell the integer 1 from the text "1".
// Numbers contain no tabs or line breaks and need no escaping.
std::string PrefLine(const std::string& key, const PrefValue& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) return Format("int\t{0}\t{1}\n", EscapePref(key), *number);
    if (const auto* number = std::get_if<float>(&value)) return Format("float\t{0}\t{1:R}\n", EscapePref(key), *number);
    return Format("text\t{0}\t{1}\n", EscapePref(key), EscapePref(std::get<std::string>(value)));
}

std::optional<PrefValue> ParsePref(std::string_view kind, const std::string& text) {
    if (kind == "int") return TryParse<int32_t>(text);
    if (kind == "float") return TryParse<float>(text);
    if (kind == "text") return UnescapePref(text);
    return std::nullopt;
}

class PrefStore : public Trackable {
public:
    PrefStore() {
        MoveTo(Folders::Save());
        FrameLoop::At(EPhase::EndOfFrame).Connect(this, &PrefStore::SaveWhenDue);
    }
    ~PrefStore() override { Save(); }

    /// The store, filled from the save folder that is current.
    static PrefStore& Open() {
        auto& store = Service<PrefStore>();
        // Checked on every access, so preferences follow a save folder that is set after the store
        // was made.
        if (const std::string folder = Folders::Save(); folder != store._folder) store.MoveTo(folder);
        return store;
    }

    template <class T>
    T Get(std::string_view key, T fallback) const {
        // The type has to match exactly: a stored integer 3 read as a float gives the fallback,
        // not 3.0.
        const auto found = Values.find(key);
        return found != Values.end() && std::holds_alternative<T>(found->second) ? std::get<T>(found->second)
                                                                                 : fallback;
    }

    void Set(std::string_view key, const PrefValue& value) {
        const auto [entry, added] = Values.emplace(key, value);
        // `emplace` leaves an existing entry alone, so the exchange stores the new value and
        // compares the old one with it. Setting an equal value causes no write; a value of another
        // kind counts as a change.
        if (added || std::exchange(entry->second, value) != value) MarkChanged();
    }

    void MarkChanged() {
        // Keeps the time of the first unsaved change. Changes at 10.0 and 10.3 s are written from
        // 10.5 s on, so a steady stream of them cannot put the save off for ever. Unscaled time
        // keeps this working while the game is paused.
        if (!_changedAt) _changedAt = Time::UnscaledNow();
    }

    /// A save that fails is tried again later, and reported only the first time.
    void Save() {
        // The mark is cleared before writing, so that a failure can set it afresh below and the
        // next try comes a full delay later.
        if (!std::exchange(_changedAt, std::nullopt)) return;
        std::string text;
        for (const auto& [key, value] : Values) text += PrefLine(key, value);
        try {
            Files::WriteText(File(), text);
            _failures.Succeeded();
        } catch (const FileError&) {
            _failures.Failed("Prefs");
            MarkChanged();
        }
    }

    // The transparent comparison allows lookups by `string_view` without building a string.
    std::map<std::string, PrefValue, std::less<>> Values;

private:
    static constexpr float kSaveDelay = 0.5f;  // seconds; a dragged slider should not write in every frame

    std::string File() const { return Files::Combine(_folder, "preferences.txt"); }

    void SaveWhenDue() {
        if (_changedAt && Time::UnscaledNow() - *_changedAt >= kSaveDelay) Save();
    }

    /// A damaged line costs only its own key.
    void MoveTo(const std::string& folder) {
        // Pending changes still belong to the old folder, so they are written before `_folder`
        // changes. In the constructor nothing is pending and this does nothing.
        Save();
        _folder = folder;
        _changedAt.reset();  // what the old folder would not take stays behind with it
        _failures = {};
        Values.clear();
        for (const std::string& line : SplitLines(Files::TryReadText(File()).value_or(""))) {
            const std::vector<std::string> columns = Split(line, '\t');
            // A tab inside a key or a text is escaped, so an intact line has exactly three
            // columns. A line left out here is also gone from the file after the next save.
            if (auto value = columns.size() == 3 ? ParsePref(columns[0], columns[2]) : std::nullopt) {
                Values[UnescapePref(columns[1])] = std::move(*value);
            } else {
                EngineLog::Warning(File() + ": a damaged line was left out");
            }
        }
    }

    std::string _folder;
    std::optional<float> _changedAt;
    WriteFailures _failures;
};

}  // namespace

int32_t Prefs::GetInt(std::string_view key, int32_t fallback) {
    return PrefStore::Open().Get(key, fallback);
}

float Prefs::GetFloat(std::string_view key, float fallback) {
    return PrefStore::Open().Get(key, fallback);
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    // The fallback becomes a `std::string` because `Get` takes its type from it, and that is the
    // type the store holds for texts.
    return PrefStore::Open().Get(key, std::string(fallback));
}

void Prefs::SetInt(std::string_view key, int32_t value) {
    PrefStore::Open().Set(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    PrefStore::Open().Set(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    PrefStore::Open().Set(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) {
    return PrefStore::Open().Values.contains(key);
}

void Prefs::DeleteKey(std::string_view key) {
    PrefStore& store = PrefStore::Open();
    // Deleting a missing key causes no write.
    if (store.Values.erase(std::string(key)) > 0) store.MarkChanged();
}

void Prefs::DeleteAll() {
    PrefStore& store = PrefStore::Open();
    store.Values.clear();
    store.MarkChanged();
}

void Prefs::Save() {
    PrefStore::Open().Save();
}

}  // namespace engine
