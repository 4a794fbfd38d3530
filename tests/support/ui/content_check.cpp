/*
 * Finds faults in interface files by building them and listening to what goes wrong. Each file
 * that can stand alone gets a FileCheck, which builds it, follows the templates named in its
 * components' fields, and gathers log warnings, exceptions and failed lookups in one set. It also
 * gathers the files that were used on the way. Only when all files are done are the faults of used
 * files dropped, since a file may be checked before the one that uses it.
 */
#include "support/ui/content_check.h"

#include <set>

#include "engine/canvas/text/text.h"
#include "engine/platform/assets.h"
#include "engine/scene/object_builder.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"
#include "gamedata/localization/localization_info.h"
#include "ui/binding/binder.h"
#include "ui/binding/call_binder.h"
#include "ui/binding/data_store.h"

namespace ui {
namespace {

/// The name of a file's root element.
std::string RootElementOf(const std::string& xml) {
    // Skips declarations and comments, including tags inside comments: `<?xml version="1.0"?><!--
    // <Use> --><Object Name="a">` gives "Object". Text without an element gives an empty name.
    for (size_t at = xml.find('<'); at != xml.npos; at = xml.find('<', at + 1)) {
        if (xml.compare(at, 4, "<!--") == 0) {
            // A comment that never closes moves the search to the last character, so the loop ends
            // there.
            at = std::min(xml.find("-->", at), xml.size() - 1);
        } else if (xml[at + 1] != '?') {
            return xml.substr(at + 1, xml.find_first_of(" \r\n/>", at) - at - 1);
        }
    }
    return {};
}

/// The check of one file.
class FileCheck {
public:
    // All the work happens in the constructor; afterwards only the two sets matter. The listener
    // captures `this`, so it is removed before the constructor returns.
    explicit FileCheck(const std::string& file) {
        const int listener = EngineLog::AddListener(
            ELogSeverity::Warning, [this](ELogSeverity, std::string_view line) { Faults.emplace(line); });
        Object& shelf = Object::Create("", nullptr, false);
        // Noting catches what the build throws, so the shelf is still destroyed and the listener
        // still removed after a broken file.
        Noting(file, [&] { Build(file, shelf); });
        shelf.DestroyImmediate();
        EngineLog::RemoveListener(listener);
        // Build counts the file itself as used. Left in, it would make FindContentFaults drop the
        // file's own faults.
        Used.erase(file);
    }

    std::set<std::string> Faults;
    std::set<std::string> Used;

private:
    void Noting(const std::string& where, const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& error) {
            // The exception becomes a fault of this one place, so the remaining components are
            // still checked.
            Faults.insert(where + ": " + error.what());
        }
    }

    void Build(const std::string& file, Object& parent) {
        // Templates can name each other in a circle. A file that is still being built further up
        // is not entered again, while one named by two sibling fields is built for each.
        if (std::count(_building.begin(), _building.end(), file) > 0) return;
        _building.push_back(file);
        Used.insert(file);
        const std::shared_ptr<const Blueprint> blueprint = LoadBlueprint(file);
        NoteFiles(blueprint->Root);
        for (const BuiltObject& built : BuildObjects(*blueprint, &parent)) {
            for (Component* component : built.Root->GetAllInChildren<Component>(true)) {
                Noting(component->Owner().Path(), [&] { Check(*component); });
            }
        }
        _building.pop_back();
    }

    void NoteFiles(const BlueprintNode& node) {
        // Nodes of one blueprint can come from different files, so each node reports its own and
        // not just the root.
        Used.insert(*node.File);
        for (const BlueprintNode& child : node.Children) NoteFiles(child);
    }

    // The order matters: a binder is woken first, because its source is looked up only then and
    // CheckStoreKey reads it.
    void Check(Component& component) {
        if (const MetaValue fields = component.Meta()) BuildTemplatesIn(fields, component.Owner());
        // A binder only looks things up when it wakes, so it can do that inside a sleeping screen.
        if (dynamic_cast<ABinder*>(&component) || dynamic_cast<CallBinder*>(&component)) component.Awake();
        if (const auto* binder = dynamic_cast<ABinder*>(&component)) CheckStoreKey(*binder);
        if (const auto* label = dynamic_cast<Text*>(&component)) CheckKey(label->TextKey(), component);
        if (const auto* binder = dynamic_cast<IL10nBinder*>(&component)) {
            for (const std::string& key : binder->TextKeys()) CheckKey(key, component);
        }
    }

    void BuildTemplatesIn(MetaValue value, Object& owner) {
        const MetaType& type = *value.Type;
        // Tested before the general kinds, so a template is followed by its path and not searched
        // field by field. A path "ui/row" builds "ui/row.xml" under the owner, where its binders
        // can find the view models above them; an empty path names nothing.
        if (type.IsA(TypeOf<ObjectTemplate>())) {
            const std::string& path = *static_cast<std::string*>(value.Field("Path").Address);
            if (!path.empty()) Build(path + ".xml", owner);
        } else if (type.Kind == ETypeKind::List) {
            for (size_t i = 0; i < type.Count(value.Address); ++i)
                BuildTemplatesIn({&type.Element(), type.At(value.Address, i)}, owner);
        } else if (type.Kind == ETypeKind::Record) {
            // Lists and records are searched to any depth, so a template inside a record inside a
            // list is found too. Other kinds of value end the search.
            value.ForEachField([&](std::string_view, MetaValue field) { BuildTemplatesIn(field, owner); });
        }
    }

    // A row's store takes only the keys that it declares, so a binder that reads another one never shows a value.
    void CheckStoreKey(const ABinder& binder) {
        // The cast gives null for any other kind of source, and for none, and then there is no key
        // to check here.
        const auto* store = dynamic_cast<const BindableDataStore*>(binder.Source());
        if (store && !binder.Params().empty() && !store->AcceptsKey(binder.Params())) {
            Faults.insert(
                Format("{0}: BindableDataStore does not contain key: {1}", binder.Owner().Path(), binder.Params()));
        }
    }

    void CheckKey(const std::string& key, const Component& user) {
        // An empty key means that the component shows no localized text, which is no fault.
        if (!key.empty() && !LocalizationInfo::Current().TryGetString(key)) {
            Faults.insert("unknown text key " + key + " on " + user.Owner().Path());
        }
    }

    std::vector<std::string> _building;
};

}  // namespace

std::vector<std::string> FindContentFaults(std::string_view prefix) {
    const bool logWasOn = EngineLog::Enabled();
    EngineLog::SetEnabled(false);
    std::map<std::string, std::set<std::string>> faultsByFile;
    std::set<std::string> used;
    for (const std::string& file : Assets::List(prefix)) {
        if (!file.ends_with(".xml")) continue;
        const std::string xml = Assets::ReadText(file);
        const std::string root = RootElementOf(xml);
        // A template with parameters cannot be built without their values, so it is checked only
        // through the files that use it. Files with other roots are not interface objects and are
        // passed over.
        const bool standsAlone =
            root == "Scene" || root == "Object" || root == "Use" || (root == "Template" && !Contains(xml, "<Param "));
        if (!standsAlone) continue;
        FileCheck check(file);
        faultsByFile[file] = std::move(check.Faults);
        used.merge(check.Used);
    }
    EngineLog::SetEnabled(logWasOn);

    std::vector<std::string> faults;
    for (const auto& [file, lines] : faultsByFile) {
        // If "shop.xml" uses "row.xml", the faults found while building the row alone are dropped;
        // those found while building it inside the shop are listed under "shop.xml". The map and
        // sets keep the lines sorted by file, then by text.
        if (used.contains(file)) continue;
        for (const std::string& line : lines) faults.push_back(Format("{0}: {1}", file, line));
    }
    return faults;
}

}  // namespace ui
