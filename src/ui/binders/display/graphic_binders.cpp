/*
 * Pushes values read from a model onto the look of canvas objects: opacity, colour, sprite,
 * texture, fill and aspect ratio. A binder's Bind reads the member through _getter, or through
 * Flag, Chosen or Matches from its base, and writes the result to its target. Some keep state
 * between binds, such as the last colour, the colour an override replaced or the running download,
 * so their result depends on the order of calls. SpriteBinder is a layer over other binder bases
 * that adds the handling of null sprites. The types are local to this file and reach the engine
 * through RegisterGraphicBinders.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/layout/layout.h"
#include "engine/platform/http.h"
#include "engine/text/strings.h"
#include "ui/binders/binder_families.h"

namespace ui {
namespace {

constexpr Color kPlainGrey{0.5f, 0.5f, 0.5f, 1};

template <class Value>
using WidgetBinder = TargetBinder<Value, Graphic, "_widget">;

class GraphicAlphaBinder final : public WidgetBinder<float> {
    void Bind(bool) override { _target->SetAlpha(_getter()); }
};

class GraphicBooleanAlphaBinder final : public WidgetBinder<bool> {
public:
    static void Describe(TypeBuilder<GraphicBooleanAlphaBinder>& type) {
        type.Base<TargetBinder>()
            .Field("_trueVal", &GraphicBooleanAlphaBinder::_trueVal)
            .Field("_falseVal", &GraphicBooleanAlphaBinder::_falseVal);
    }

private:
    void Bind(bool) override { _target->SetAlpha(_getter() ? _trueVal : _falseVal); }

    // Both start at 0, so the graphic is fully transparent for either flag until the fields are
    // set.
    float _trueVal = 0, _falseVal = 0;
};

class GraphicColorBinder final : public WidgetBinder<Color> {
public:
    static void Describe(TypeBuilder<GraphicColorBinder>& type) {
        type.Base<TargetBinder>()
            .Field("_useCustomAlpha", &GraphicColorBinder::_useCustomAlpha)
            .Field("_customAlpha", &GraphicColorBinder::_customAlpha);
    }

private:
    void Bind(bool init) override {
        const Color color = _getter();
        // The exchange comes first so that _value is updated on every bind, even when init alone
        // would force the write. Without init, a first colour equal to the default _value would
        // never reach the graphic. The comparison uses the member's colour before the custom alpha
        // replaces its own.
        if (std::exchange(_value, color) != color || init)
            _target->SetColor(_useCustomAlpha ? color.WithAlpha(_customAlpha) : color);
    }

    bool _useCustomAlpha = false;
    float _customAlpha = 0;
    Color _value;
};

class GraphicColorBooleanBinder final : public FlagBinder<Graphic, "_graphic"> {
public:
    static void Describe(TypeBuilder<GraphicColorBooleanBinder>& type) {
        type.Base<FlagBinder>()
            .Field("_ableColor", &GraphicColorBooleanBinder::_ableColor)
            .Field("_unableColor", &GraphicColorBooleanBinder::_unableColor);
    }

private:
    void Bind(bool) override { _target->SetColor(Flag() ? _ableColor : _unableColor); }

    Color _ableColor = kPlainGrey;
    Color _unableColor{1, 0, 0, 1};
};

/// Puts a colour in place of the graphic's own while a flag is true.
class GraphicColorBooleanOverrideBinder final : public FlagBinder<Graphic, "_graphic"> {
public:
    static void Describe(TypeBuilder<GraphicColorBooleanOverrideBinder>& type) {
        type.Base<FlagBinder>().Field("_ableColor", &GraphicColorBooleanOverrideBinder::_ableColor);
    }

private:
    void Bind(bool) override {
        // _oldColor holds a value exactly while the override is on, so equality means the flag has
        // not changed. With the flag going true, true, false, the first bind saves the colour and
        // overrides it, the second returns here, and the third puts the saved colour back.
        if (Flag() == _oldColor.has_value()) return;
        // Read before SetColor, or the override itself would be saved as the colour to return to.
        const Color current = _target->GetColor();
        _target->SetColor(_oldColor.value_or(_ableColor));
        // Switching on stores the graphic's colour; switching off empties the field so that the
        // next true saves afresh. A colour set by other code during the override is lost when the
        // old one returns.
        _oldColor = _oldColor ? std::nullopt : std::optional(current);
    }

    Color _ableColor = kPlainGrey;
    std::optional<Color> _oldColor;
};

class GraphicColorEnumBinder final : public ParamsEnumBinder<Color, WidgetBinder<int>> {
    void Bind(bool) override {
        // Each match overwrites the one before, so the last wins. With no match the graphic keeps
        // its present colour.
        for (const Color color : Matches()) _target->SetColor(color);
    }
};

class GraphicColorStateBinder final : public WidgetBinder<int> {
public:
    static void Describe(TypeBuilder<GraphicColorStateBinder>& type) {
        type.Base<TargetBinder>().Field("_stateObjects", &GraphicColorStateBinder::_stateObjects);
    }

private:
    // The member's value is an index from 0. A negative or too large one makes at() throw before
    // the colour is touched.
    void Bind(bool) override { _target->SetColor(_stateObjects.at(_getter())); }

    std::vector<Color> _stateObjects;
};

class CanvasGroupAlphaBinder final : public TargetBinder<float, CanvasGroup, "_widget"> {
    void Bind(bool) override { _target->SetAlpha(_getter()); }
};

class CanvasGroupAlphaBooleanBinder final : public ChoiceBinder<float, CanvasGroup, "_widget"> {
public:
    CanvasGroupAlphaBooleanBinder() : ChoiceBinder(1, 0) {}

private:
    void Bind(bool) override { _target->SetAlpha(Chosen()); }
};

/// Gives another object's graphic one opacity while its own object is shown, and another while it is hidden.
class ChangeGraphicAlphaOnObjectActivation final : public Component {
public:
    static void Describe(TypeBuilder<ChangeGraphicAlphaOnObjectActivation>& type) {
        using Self = ChangeGraphicAlphaOnObjectActivation;
        type.Field("_widget", &Self::_widget)
            .Field("_onActive", &Self::_onActive)
            .Field("_onInactive", &Self::_onInactive);
    }

    void OnEnable() override { _widget->SetAlpha(_onActive); }
    // The graphic belongs to another object and may be gone by the time this one is hidden, hence
    // the test.
    void OnDisable() override {
        if (_widget) _widget->SetAlpha(_onInactive);
    }

private:
    Handle<Graphic> _widget;
    float _onActive = 1, _onInactive = 0;
};

/// Adds what becomes of an image and of its object once a sprite is chosen.
template <class Binder>
class SpriteBinder : public Binder {
public:
    static void Describe(TypeBuilder<SpriteBinder>& type) {
        type.template Base<Binder>()
            .Field("_override", &SpriteBinder::_override)
            .Field("_disableOnNullSprite", &SpriteBinder::_disableOnNullSprite)
            .Field("_deactivateOnNullSprite", &SpriteBinder::_deactivateOnNullSprite);
    }

    void Awake() override {
        // Runs first because the base fills in _target when none is set, and the comparison below
        // needs it.
        Binder::Awake();
        // Hidden by its own bind, a binder on the image's object would hear no later sprite and never show it again.
        if (_deactivateOnNullSprite && &this->_target->Owner() == &this->Owner()) this->ListenWhileHidden();
    }

protected:
    // The sprite is written first because both tests read it back from the image. Each flag works
    // in both directions: a null sprite switches the image or its object off, and a later sprite
    // switches it on again. With a flag unset, that state is left alone.
    void Apply(const Sprite& sprite) {
        Image& image = *this->_target;
        _override ? image.SetOverrideSprite(sprite) : image.SetSprite(sprite);
        if (_disableOnNullSprite) image.SetEnabled(static_cast<bool>(image.GetSprite()));
        if (_deactivateOnNullSprite) image.Owner().SetActive(static_cast<bool>(image.GetSprite()));
    }

private:
    bool _override = false, _disableOnNullSprite = false, _deactivateOnNullSprite = false;
};

class ImageBinder final : public SpriteBinder<TargetBinder<Sprite, Image, "_image">> {
    void Bind(bool) override { Apply(_getter()); }
};

class ImageBooleanBinder final : public SpriteBinder<ChoiceBinder<Sprite, Image, "_image", true>> {
    void Bind(bool) override { Apply(Chosen()); }
};

class ImageInt32Binder final : public SpriteBinder<TargetBinder<int, Image, "_image">> {
public:
    static void Describe(TypeBuilder<ImageInt32Binder>& type) {
        type.Base<SpriteBinder>().Field("_sprites", &ImageInt32Binder::_sprites);
    }

private:
    // An index outside the list throws before Apply, so the image and its object stay as they
    // were.
    void Bind(bool) override { Apply(_sprites.at(_getter())); }

    std::vector<Sprite> _sprites;
};

class ImageEnumBinder final : public ParamsEnumBinder<Sprite, TargetBinder<int, Image, "_image">> {
public:
    static void Describe(TypeBuilder<ImageEnumBinder>& type) {
        type.Base<ParamsEnumBinder>().Field("_makeTransparentOnNullSprite",
                                            &ImageEnumBinder::_makeTransparentOnNullSprite);
    }

    void Awake() override {
        // The target is settled here, ahead of the base's Awake, because the next line already
        // reads its colour. That colour has to be taken before any bind can make the image clear,
        // or clear would be remembered as the initial one.
        OwnUnlessSet(_target);
        _initialColor = _target->GetColor();
        ParamsEnumBinder::Awake();
    }

private:
    void Bind(bool) override {
        const std::vector<Sprite> matches = Matches();
        // The last match wins, as with colours, but no match clears the sprite instead of keeping
        // the old one.
        _target->SetSprite(matches.empty() ? Sprite() : matches.back());
        // With the flag on, every bind sets the colour, so a tint given by other code after Awake
        // is replaced by the initial colour or by clear.
        if (_makeTransparentOnNullSprite) _target->SetColor(_target->GetSprite() ? _initialColor : Color::Clear());
    }

    bool _makeTransparentOnNullSprite = false;
    Color _initialColor;
};

class ImageFillAmountBinder final : public TargetBinder<float, Image, "_sprite"> {
public:
    static void Describe(TypeBuilder<ImageFillAmountBinder>& type) {
        type.Base<TargetBinder>().Field("_reversed", &ImageFillAmountBinder::_reversed);
    }

private:
    // Reversed, a member of 0.3 fills 0.7 of the image.
    void Bind(bool) override { _target->SetFillAmount(_reversed ? 1 - _getter() : _getter()); }

    bool _reversed = false;
};

/// Its raw image is the one named; it takes none from its own object.
class RawImageBinder final : public ValueBinder<std::shared_ptr<const Texture>> {
public:
    static void Describe(TypeBuilder<RawImageBinder>& type) {
        type.Base<ABinder>()
            .With(BindToAttribute{&typeid(std::shared_ptr<const Texture>)})
            .Field("_texture", &RawImageBinder::_texture);
    }

private:
    void Bind(bool) override {
        // A null texture leaves the one already shown.
        if (auto texture = _getter()) _texture->SetTexture(std::move(texture));
    }

    Handle<RawImage> _texture;
};

class AspectRatioFitterSpriteRatioBinder final : public TargetBinder<Sprite, AspectRatioFitter, "_fitter"> {
    void Bind(bool) override {
        const Sprite sprite = _getter();
        // Without a sprite there is no size to divide, so the fitter keeps its last ratio.
        if (!sprite) return EngineLog::Error("[AspectRatioFitterSpriteRatioBinder] - Bind: sprite is null");
        // Width over height: a sprite of 200 by 100 gives 2.
        _target->SetAspectRatio(sprite.Size().x / sprite.Size().y);
    }
};

/// Shows the picture at a web address, greying the old one while it loads. A failure leaves the old one.
class URLToImageBinder final : public TargetBinder<std::string, Image, "_sprite"> {
public:
    // Hiding the object drops a download in progress and undoes its grey, so the image does not
    // come back greyed with nothing loading.
    void OnDisable() override {
        ABinder::OnDisable();
        Abandon();
    }

private:
    // 8 shifted left by 20 is 8 × 1,048,576 = 8,388,608.
    static constexpr size_t kLargestPicture = 8 << 20;  // bytes
    static constexpr float kPatienceSeconds = 30;

    // The address comes from other players' data: a slower earlier download would put back a picture no longer
    // asked for, a server that never answers would hold its request for good, an unbounded body would fill memory,
    // and an error page is no picture. So the latest address alone counts, downloads time out, bodies are capped
    // and the status is checked. (The web client itself fetches nothing but http and https.)
    void Bind(bool) override {
        const std::string url = _getter();
        if (url.empty()) return;
        // Has to precede the assignment, since it works on the task that _download still holds.
        Abandon();
        _download = Download(url);
        _download.LogErrors();
    }

    // Download greys the image and turns it white when its answer arrives; a stopped one never
    // gets that far, so the white is restored here. IsDone is asked before Stop, while it still
    // tells whether a download was under way. The target may already be gone when this is called
    // from OnDisable.
    void Abandon() {
        if (!_download.IsDone() && _target) _target->SetColor(Color::White());
        _download.Stop();
    }

    // The address is taken by value because the coroutine outlives Bind's local string and still
    // needs it for the warning after the wait.
    Task<> Download(std::string url) {
        _target->SetColor(kPlainGrey);
        HttpRequest request = HttpRequest::Get(url);
        request.MaxResponseBytes = kLargestPicture;
        request.TimeoutSeconds = kPatienceSeconds;
        const HttpClient client;
        const HttpResponse response = co_await client.Fetch(std::move(request));
        // Done before the status and the body are looked at, so a refused or undecodable answer
        // also leaves the old picture ungreyed.
        _target->SetColor(Color::White());
        try {
            // Thrown so that a bad status ends in the same warning as a failed decode.
            if (!response.IsSuccess()) throw std::runtime_error(response.Error);
            // Decoding finishes before SetSprite is called, so a body that is no picture throws
            // while the old sprite is still in place.
            _target->SetSprite(Sprite(Texture::Decode(AsBytes(response.Body))));
        } catch (const std::exception& error) {
            EngineLog::Warning(Format("[URLToImageBinder] - {0}: {1}", url, error));
        }
    }

    Task<> _download;
};

}  // namespace

// The binders above sit in an unnamed namespace, so other files cannot name them; a new one has to
// be added to this list to be registered.
void RegisterGraphicBinders(TypeRegistry& registry) {
    registry.Add<GraphicAlphaBinder, GraphicBooleanAlphaBinder, GraphicColorBinder, GraphicColorBooleanBinder>()
        .Add<GraphicColorBooleanOverrideBinder, GraphicColorEnumBinder, GraphicColorStateBinder>()
        .Add<CanvasGroupAlphaBinder, CanvasGroupAlphaBooleanBinder, ChangeGraphicAlphaOnObjectActivation>()
        .Add<ImageBinder, ImageBooleanBinder, ImageInt32Binder, ImageEnumBinder, ImageFillAmountBinder>()
        .Add<RawImageBinder, AspectRatioFitterSpriteRatioBinder, URLToImageBinder>();
}

}  // namespace ui
