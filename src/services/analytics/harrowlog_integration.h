#pragma once

#include "engine/platform/http.h"
#include "engine/scene/object.h"
#include "services/layer.h"

namespace services {

/// Posts analytics events to the Harrowlog service, keeps those that fail in a file and sends them again, and renews
/// the session after a long pause. One lives at a time.
class HarrowlogIntegration final : public Component {
public:
    /// The live one, or null.
    static HarrowlogIntegration* Ref();

    /// One line of JSON, whatever the texts hold.
    static std::string ComposeMessage(std::string_view eventName, int64_t eventDate, std::string_view appKey,
                                      std::string_view request);
    /// The body of a post: a ten-byte header and the gzip stream.
    static std::string CompressMessage(std::string_view message);
    /// An envelope as the log may show it: without the values that are account keys.
    static std::string MaskedForLog(std::string message);
    /// Posts an envelope, and returns at once.
    static void Send(std::string message);

    static void GenerateNewSession();
    static void SetPause(bool isPause);

    void Awake() override;
    void Start() override { Spawn(StartUp()); }
    void OnPause(bool paused) override { SetPause(paused); }
    /// A window that loses the focus counts as paused until it has it back.
    void Update() override;

    /// The service's address. While it is empty nothing is sent or kept.
    std::string ANALYTICS_HOST;

private:
    Task<> StartUp();
    Task<> SendAsync(std::string message);
    Task<> ResendForEver();
    Task<> SendCachedMessages();
    Task<> PingForEver();
    HttpRequest CreateRequest(std::string_view message) const;

    HttpClient _http;
    std::string _cachePath;
    bool _canRemoveCache = false;  // no post has failed since this pass over the file began
    bool _hadFocus = true;
};

}  // namespace services
