/*
 * Loads scene files as trees of nodes and works the templates they use into them. XmlReader parses
 * the text, BlueprintCache keeps the result until the text changes, and Expander replaces uses,
 * slots, groups, parameters and conditions with plain nodes. Each use of a file gets a scope
 * number, which nodes and attributes carry so that equal ids in different templates stay apart.
 * Errors name the file and line that a node came from.
 */
#include "engine/scene/blueprint.h"

#include <pugixml.hpp>

#include "engine/platform/assets.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"

namespace engine {
namespace {

using Node = BlueprintNode;
using Attribute = BlueprintNode::Attribute;

/// Turns one file's XML into nodes that know their lines.
class XmlReader {
public:
    // Keeps a reference to `text`, which must outlive the reader; the file name is shared by all
    // nodes.
    XmlReader(const std::string& file, const std::string& text)
        : _file(std::make_shared<std::string>(file)), _text(text) {}

    Node Read() {
        pugi::xml_document document;
        const pugi::xml_parse_result result = document.load_buffer(_text.data(), _text.size());
        if (!result) Node{.File = _file, .Line = LineAt(result.offset)}.Fail(result.description());
        return Convert(document.document_element());
    }

private:
    /// Offsets must be asked for in rising order.
    int LineAt(ptrdiff_t offset) {
        for (; _counted < offset && _counted < std::ssize(_text); ++_counted) _line += _text[_counted] == '\n';
        return _line;
    }

    Node Convert(pugi::xml_node element) {
        Node node{.Name = element.name(), .Text = element.child_value(), .File = _file};
        // Asked before the children are converted, which keeps the offsets rising.
        node.Line = LineAt(element.offset_debug());
        for (const pugi::xml_attribute attribute : element.attributes()) {
            if (node.Find(attribute.name())) node.Fail(std::string("attribute ") + attribute.name() + " stands twice");
            node.Attributes.push_back({attribute.name(), attribute.value()});
        }
        for (const pugi::xml_node child : element.children()) {
            if (child.type() == pugi::node_element) node.Children.push_back(Convert(child));
        }
        return node;
    }

    std::shared_ptr<const std::string> _file;
    const std::string& _text;
    ptrdiff_t _counted = 0;
    int _line = 1;
};

// Holds the parsed and the expanded form of each file by its path without extension. Being a map,
// it keeps references to its entries valid while nested templates add more.
struct BlueprintCache {
    struct File {
        std::string Text;
        Node Source;
        std::shared_ptr<const Blueprint> Expanded;
    };

    File& Load(const std::string& path) {
        const std::string name = path + ".xml";
        if (!Assets::Exists(name)) throw SceneFileError(name + ": no such file");
        std::string text = Assets::ReadText(name);
        File& file = Files[path];
        // A new entry has empty text too, so without the first test an empty file would pass for
        // one already parsed instead of failing. Changed text also drops the expanded form.
        if (text.empty() || file.Text != text) {
            Node source = XmlReader(name, text).Read();
            file = {std::move(text), std::move(source), nullptr};
        }
        return file;
    }

    std::map<std::string, File> Files;
};

std::optional<Attribute> TakeAttribute(Node& node, std::string_view name) {
    const Attribute* found = node.Find(name);
    if (!found) return std::nullopt;
    // Copied before erasing, since `found` points into the list.
    Attribute taken = *found;
    node.Attributes.erase(node.Attributes.begin() + (found - node.Attributes.data()));
    return taken;
}

/// An object may have several ids, one in each scope; any other attribute replaces its namesake.
void Override(Node& node, const Attribute& attribute) {
    for (Attribute& own : node.Attributes) {
        if (own.Name == attribute.Name && own.Name != "id") return void(own = attribute);
    }
    node.Attributes.push_back(attribute);
}

/// Prefers the given scope, so that a nested template's ids don't hide the outer one's.
Node* FindById(Node& node, std::string_view id, std::optional<int> scope) {
    for (const Attribute& attribute : node.Attributes) {
        // Without a scope, an id from any scope matches.
        if (attribute.Name == "id" && attribute.Value == id && (!scope || attribute.Scope == scope)) return &node;
    }
    for (Node& child : node.Children) {
        if (Node* found = FindById(child, id, scope)) return found;
    }
    return nullptr;
}

// Judges the text left after substitution: "$kind==door" with kind "door" becomes "door==door" and
// holds. Spaces count in the comparison. Without "==", everything but an empty text and "false"
// holds, even "0".
bool Holds(std::string_view condition) {
    const size_t equals = condition.find("==");
    if (equals != std::string_view::npos) return condition.substr(0, equals) == condition.substr(equals + 2);
    return !condition.empty() && condition != "false";
}

/// Works templates, parameters and conditions into a file's nodes.
class Expander {
public:
    Blueprint Expand(const std::string& path, const Node& source) {
        _stack = {path};
        Context context{.Scope = NewScope(-1)};
        // The top file has no user to pass parameters, so each of its parameters needs a default.
        Node noUse{.File = source.File, .Line = source.Line};
        std::vector<Node> roots = ExpandFile(source, noUse, context);
        // A root dropped by its condition fails here as well, as do several roots.
        if (roots.size() != 1) source.Fail("a file needs exactly one root");
        return {std::move(roots.front()), std::move(_outerScopes)};
    }

private:
    /// One use of a file.
    struct Context {
        int Scope = 0;
        // Each value keeps the scope in which it was written.
        std::map<std::string, Attribute, std::less<>> Parameters;
        // Objects handed in by the user, by slot name; the empty name stands for those without a
        // slot.
        std::map<std::string, std::vector<Node>> Slots;
    };

    int NewScope(int outer) {
        // The index is the new scope and the value is the one around it: a file that uses a
        // template that uses another gives -1, 0, 1.
        _outerScopes.push_back(outer);
        return static_cast<int>(_outerScopes.size()) - 1;
    }

    /// Takes the file's parameters out of the attributes of `use`.
    std::vector<Node> ExpandFile(const Node& source, Node& use, Context& context) {
        std::vector<Node> roots;
        if (source.Name != "Template") {
            ExpandInto(roots, source, context);
            return roots;
        }
        for (const Node& child : source.Children) {
            if (child.Name != "Param") {
                ExpandInto(roots, child, context);
                continue;
            }
            const Attribute* name = child.Find("name");
            if (!name) child.Fail("Param needs a name");
            // Taking the value out leaves in `use` only what is to override the template's root.
            std::optional<Attribute> value = TakeAttribute(use, name->Value);
            // Parameters are read in file order, so a default may refer to those declared above
            // it, as may the nodes that follow.
            if (!value && child.Find("default")) value = Substitute(*child.Find("default"), child, context);
            if (!value) use.Fail("missing parameter " + name->Value + " of " + *source.File);
            context.Parameters[name->Value] = *value;
        }
        return roots;
    }

    // Replaces $name and ${name} by parameter values. With w as 40, "${w}px" gives "40px"; the
    // braces are needed because "$wpx" would ask for wpx. "$$5" gives "$5", and a dollar sign
    // without a name stays as it is.
    static Attribute Substitute(const Attribute& source, const Node& node, const Context& context) {
        static constexpr std::string_view kNameCharacters =
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
        Attribute result{source.Name, "", context.Scope};
        std::string_view rest = source.Value;
        for (size_t dollar; (dollar = rest.find('$')) != std::string_view::npos;) {
            result.Value += rest.substr(0, dollar);
            rest.remove_prefix(dollar + 1);
            const bool braced = rest.starts_with('{');
            const std::string_view name =
                braced ? rest.substr(1, rest.find('}') - 1) : rest.substr(0, rest.find_first_not_of(kNameCharacters));
            if (name.empty()) {
                result.Value += '$';
                rest.remove_prefix(rest.starts_with('$'));
                continue;
            }
            const auto parameter = context.Parameters.find(name);
            if (parameter == context.Parameters.end()) node.Fail("unknown parameter $" + std::string(name));
            // A value that begins with a parameter takes that parameter's scope, so "$door" filled
            // with "#exit" still means the user's exit. In "#$door" literal text comes first, and
            // the template's scope stays.
            if (result.Value.empty()) result.Scope = parameter->second.Scope;
            result.Value += parameter->second.Value;
            // The limit covers a brace that is never closed: the name then runs to the end and
            // there is no second brace to remove.
            rest.remove_prefix(std::min(rest.size(), name.size() + (braced ? 2 : 0)));
        }
        result.Value += rest;
        return result;
    }

    void ExpandInto(std::vector<Node>& out, const Node& source, Context& context) {
        Node node{.Name = source.Name, .File = source.File, .Line = source.Line, .Scope = context.Scope};
        node.Text = Substitute({"", source.Text}, source, context).Value;
        for (const Attribute& written : source.Attributes) {
            Attribute attribute = Substitute(written, source, context);
            if (written.Name == "if" || written.Name == "unless") {
                // Drops the node with its children, which are not expanded at all. A node with
                // both conditions must pass both.
                if (Holds(attribute.Value) != (written.Name == "if")) return;
            } else if (!attribute.Value.empty() || written.Value.empty()) {
                node.Attributes.push_back(std::move(attribute));
            }
        }
        // Conditions are not kept as attributes, so a Group that has only those still dissolves
        // into its children, and one condition can cover several nodes.
        const bool isGroup = node.Name == "Group" && node.Attributes.empty();
        // Children are expanded before a Use is, so what a user puts inside it sees the user's
        // parameters and scope, not the template's.
        for (const Node& child : source.Children) ExpandInto(isGroup ? out : node.Children, child, context);

        if (node.Name == "Use") {
            ExpandUse(out, std::move(node));
        } else if (node.Name == "Slot") {
            const Attribute* name = node.Find("name");
            // Content is taken out, so a second slot of the same name falls back on its own
            // children, and ExpandUse can tell what found no slot.
            auto content = context.Slots.extract(name ? name->Value : "");
            for (Node& each : content ? content.mapped() : node.Children) out.push_back(std::move(each));
        } else if (!isGroup) {
            out.push_back(std::move(node));
        }
    }

    // Replaces a Use by the root of its template. Parameters are taken first, then components and
    // Sets are applied, then objects without a slot are added, and the remaining attributes
    // override the root's last.
    void ExpandUse(std::vector<Node>& out, Node use) {
        const std::optional<Attribute> name = TakeAttribute(use, "template");
        if (!name) use.Fail("Use needs a template");
        const std::string path = FindTemplate(name->Value, use);
        // Besides endless recursion, this keeps Load from replacing nodes that are still being
        // expanded.
        if (std::count(_stack.begin(), _stack.end(), path)) use.Fail("template " + path + " includes itself");

        Context inner{.Scope = NewScope(use.Scope)};
        std::vector<Node> additions;
        // Objects go to slots; any other child is a component or a Set for the root.
        for (Node& child : use.Children) {
            const std::optional<Attribute> slot = child.Name == "Object" ? TakeAttribute(child, "slot") : std::nullopt;
            (child.Name == "Object" ? inner.Slots[slot ? slot->Value : ""] : additions).push_back(std::move(child));
        }
        _stack.push_back(path);
        std::vector<Node> roots = ExpandFile(Service<BlueprintCache>().Load(path).Source, use, inner);
        // The path counts only during its own expansion, so one file may use a template many times
        // side by side.
        _stack.pop_back();
        // A condition removed the template's root, so the use yields nothing.
        if (roots.empty()) return;
        if (roots.size() > 1 || roots.front().Name != "Object") use.Fail(path + " needs one Object as its root");

        Node& root = roots.front();
        for (Node& addition : additions) Apply(std::move(addition), root, inner.Scope);
        for (auto& [slot, content] : inner.Slots) {
            // Whatever is left under a name was claimed by no slot; only unnamed content may join
            // the root's children.
            if (!slot.empty()) content.front().Fail(Format("{0} has no slot {1}", path, slot));
            for (Node& object : content) root.Children.push_back(std::move(object));
        }
        for (const Attribute& attribute : use.Attributes) Override(root, attribute);
        if (!use.Attributes.empty()) {  // the likelier place of a fault
            root.File = use.File;
            root.Line = use.Line;
        }
        out.push_back(std::move(root));
    }

    /// Adds a component to the root of a used template, or carries out a Set.
    static void Apply(Node addition, Node& root, int scope) {
        if (addition.Name != "Set") return root.Children.push_back(std::move(addition));
        const std::optional<Attribute> target = TakeAttribute(addition, "target");
        if (!target || !target->Value.starts_with('#')) addition.Fail("Set needs a target such as #label");
        Node* changed = FindById(root, target->Value.substr(1), scope);
        // The template's own ids come first; after that, ids of nested templates or of inserted
        // objects will do.
        if (!changed) changed = FindById(root, target->Value.substr(1), std::nullopt);
        if (!changed) addition.Fail("unknown reference " + target->Value);
        for (const Attribute& attribute : addition.Attributes) Override(*changed, attribute);
        for (Node& child : addition.Children) changed->Children.push_back(std::move(child));
    }

    std::vector<std::string> _stack;  // the files being expanded
    std::vector<int> _outerScopes;
};

}  // namespace

const BlueprintNode::Attribute* BlueprintNode::Find(std::string_view name) const {
    const auto named = [&](const Attribute& attribute) { return attribute.Name == name; };
    const auto found = std::find_if(Attributes.begin(), Attributes.end(), named);
    return found == Attributes.end() ? nullptr : &*found;
}

void BlueprintNode::Fail(const std::string& reason) const {
    throw SceneFileError(*File + ":" + std::to_string(Line) + ": " + reason);
}

// Accepts the path with or without ".xml", so both share one entry. Expansion happens at the first
// request, and a failed one stores nothing, so the next call tries again.
std::shared_ptr<const Blueprint> LoadBlueprint(std::string_view path) {
    if (path.ends_with(".xml")) path.remove_suffix(4);
    BlueprintCache::File& file = Service<BlueprintCache>().Load(std::string(path));
    if (!file.Expanded) file.Expanded = std::make_shared<Blueprint>(Expander().Expand(std::string(path), file.Source));
    return file.Expanded;
}

// Returns the first match, without its extension, as the cache and the check for recursion expect
// it. For "door" used in "levels/one/hall.xml" it tries "levels/one/door", "levels/door", "door"
// and "ui/door".
std::string FindTemplate(std::string_view name, const BlueprintNode& user) {
    const std::string& file = *user.File;
    const std::string beside = file.substr(0, file.rfind('/') + 1);
    const std::string top = file.substr(0, file.find('/') + 1);
    for (const std::string& folder : {beside, top, std::string(), std::string("ui/")}) {
        std::string path = folder + std::string(name);
        if (Assets::Exists(path + ".xml")) return path;
    }
    user.Fail("unknown template " + std::string(name));
}

}  // namespace engine
