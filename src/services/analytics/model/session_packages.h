/*
 * Plain records for the events from installation and loading through sign-in, tutorial and
 * notifications to interface actions. A package combines shared sections from Common with sections
 * of its own, and RecordJson turns each field into a JSON key in declaration order, so a rename or
 * a move here changes what is sent. LoginSocial, LoginPlatform, OsNotification and UI::Places are
 * opened twice: first for the identifiers that the package below them uses, then at the end for
 * aliases that need the finished package. Numbers and flags start at zero or false, so an unset
 * one cannot be told from a real zero, while unset text is written as null.
 */
#pragma once

// Installation, loading, signing in and the interface.

#include "services/analytics/model/common.h"

namespace services::HarrowlogDataModel {

/// "preload"
struct PreloadPackage {
    using IdentifiersSection = Common::SessionIdentifiers;

    // Holds only the date. Lobby::SessionSection has the same field and three flags more, and the
    // two are separate types, so a field added to one does not appear in the other.
    struct SessionSection {
        int64_t SessionDate = 0;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    Common::UserProgressSection UserProgress;
    IdentifiersSection Identifiers;
    Common::HardwareSection Hardware;
    SessionSection Session;
    Common::TransitionSection Transition;
    Common::LoadSection Load;
    Common::NetworkSection Network;
    Common::ConnectionSection Connection;
};

namespace Lobby {

using IdentifiersSection = Common::SessionIdentifiers;

struct SessionSection {
    int64_t SessionDate = 0;
    // Three independent flags, so more than one may be true at once. Each is written as true or
    // false and never left out, even if the sender does not touch it.
    bool IsInstall = false;
    bool Login = false;
    bool Launch = false;
};

// Shared by LobbyPackage and InstallClientPackage, which is why it stands in a namespace and not
// inside a package. A field added here appears in both events.
struct GameSection {
    uint32_t Level = 0;
    OptionalText CategoryBabyStep;
    int32_t BabyStep = 0;
};

}  // namespace Lobby

/// "lobby"
struct LobbyPackage {
    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    Common::UserProgressSection UserProgress;
    Lobby::IdentifiersSection Identifiers;
    Common::HardwareSection Hardware;
    Lobby::SessionSection Session;
    Common::TransitionSection Transition;
    Common::NetworkSection Network;
    Common::ConnectionSection Connection;
    Lobby::GameSection Game;
};

/// "install_client"
struct InstallClientPackage {
    using IdentifiersSection = Common::SessionIdentifiers;

    // Takes the place of Common::UserSection in this event: inside the package an unqualified
    // UserSection means this type. Fields added to the common section therefore do not reach
    // install_client.
    struct UserSection {
        OptionalText Language;
        OptionalText AdvertisingId;
        OptionalText IDFV;
        OptionalText PlayerName;
    };

    struct SessionSection {
        int64_t InstallDate = 0;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    IdentifiersSection Identifiers;
    UserSection User;
    Common::UserProgressSection UserProgress;
    Common::HardwareSection Hardware;
    SessionSection Session;
    Common::TransitionSection Transition;
    // Borrowed from the lobby event, so both events describe level and tutorial step under the
    // same keys.
    Lobby::GameSection Game;
    Common::NetworkSection Network;
};

/// "hardware"
struct HardwarePackage {
    using IdentifiersSection = Common::SessionIdentifiers;

    // Becomes the object Device inside Hardware. The type name never reaches the JSON; only the
    // field names do, so renaming the type leaves the event as it is, while renaming the field
    // does not.
    struct DeviceTType {
        OptionalText Manufacturer;
        OptionalText DeviceModel;
        OptionalText DeviceName;
        OptionalText DeviceType;
        OptionalText DeviceUniqueIdentifier;
        int32_t ProcessorCount = 0;
        int32_t ProcessorFrequency = 0;
        OptionalText ProcessorType;
        int32_t SystemMemorySize = 0;
        OptionalText Language;
        // A nested record, written as an object of its own and not as text such as 1920x1080.
        Common::XYStruct ScreenResolution;
    };

    struct FeaturesType {
        bool SupportsVibration = false;
        bool SupportsAccelerometer = false;
        bool SupportsGyroscope = false;
    };

    // The type of each field decides its JSON form: a bool gives true or false, an integer gives
    // digits, and text gives a quoted string or null. Changing a type here changes the form of the
    // value that the receiver has to read.
    struct GraphicalType {
        int32_t GraphicsDeviceId = 0;
        OptionalText GraphicsDeviceName;
        OptionalText GraphicsDeviceType;
        OptionalText GraphicsDeviceVendor;
        int32_t GraphicsDeviceVendorId = 0;
        OptionalText GraphicsDeviceVersion;
        int32_t GraphicsMemorySize = 0;
        bool GraphicsMultiThreaded = false;
        int32_t GraphicsShaderLevel = 0;
        OptionalText RenderingThreadingMode;
        int32_t SupportedRandomWriteTargetCount = 0;
        int32_t SupportedRenderTargetCount = 0;
        bool Supports2DArrayTextures = false;
        bool Supports32BitsIndexBuffer = false;
        bool Supports3DRenderTextures = false;
        bool Supports3DTextures = false;
        bool SupportsAsyncCompute = false;
        bool SupportsAsyncGpuReadback = false;
        bool SupportsComputeShaders = false;
        bool SupportsCubemapArrayTextures = false;
        bool SupportsGeometryShaders = false;
        bool SupportsGraphicsFence = false;
        bool SupportsHardwareQuadTopology = false;
        bool SupportsInstancing = false;
        bool SupportsMipStreaming = false;
        bool SupportsMotionVectors = false;
        bool SupportsMultisampleAutoResolve = false;
        // An integer among flags, so it is written as 0 or another number and not as false or
        // true. SupportsTextureWrapMirrorOnce below is the same.
        int32_t SupportsMultisampledTextures = 0;
        bool SupportsRawShadowDepthSampling = false;
        bool SupportsRayTracing = false;
        bool SupportsSeparatedRenderTargetsBlend = false;
        bool SupportsSetConstantBuffer = false;
        bool SupportsShadows = false;
        bool SupportsSparseTextures = false;
        bool SupportsTessellationShaders = false;
        int32_t SupportsTextureWrapMirrorOnce = 0;
        OptionalText CopyTextureSupport;
        int32_t MaxCubemapSize = 0;
        int32_t MaxTextureSize = 0;
        bool UsesReversedZBuffer = false;
        bool HasDynamicUniformArrayIndexingInFragmentShaders = false;
        bool HasHiddenSurfaceRemovalOnGpu = false;
        bool HasMipMaxLevel = false;
        bool MinConstantBufferOffsetAlignment = false;
        OptionalText NpotSupport;
    };

    struct OSType {
        OptionalText OperatingSystem;
        OptionalText OperatingSystemFamily;
        OptionalText Api;
        OptionalText Version;
        OptionalText Platform;
    };

    // Groups the four records under one Hardware key. This is a different type from
    // Common::HardwareSection, which the preload, lobby and install_client events carry under the
    // same key. The aliases let code that knows only HardwareSection name the nested types through
    // it.
    struct HardwareSection {
        using DeviceTType = HardwarePackage::DeviceTType;
        using FeaturesType = HardwarePackage::FeaturesType;
        using GraphicalType = HardwarePackage::GraphicalType;
        using OSType = HardwarePackage::OSType;

        DeviceTType Device;
        FeaturesType Features;
        GraphicalType Graphical;
        OSType OS;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    IdentifiersSection Identifiers;
    Common::UserSection User;
    Common::UserProgressSection UserProgress;
    HardwareSection Hardware;
};

/// "ping"
struct PingPackage {
    using IdentifiersSection = Common::SessionIdentifiers;

    struct SessionSection {
        int64_t PingDate = 0;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    IdentifiersSection Identifiers;
    Common::UserSection User;
    Common::UserProgressSection UserProgress;
    // The field is called Details although its type is SessionSection, so the date is found under
    // Details.PingDate, whereas the lobby date is under Session.SessionDate.
    SessionSection Details;
    Common::ConnectionSection Connection;
};

namespace LoginSocial {
using IdentifiersSection = Common::SessionIdentifiers;
}  // namespace LoginSocial

/// "login_social"
struct LoginSocialPackage {
    // Same shape as the User section of login_platform apart from SocialId in place of PlatformId.
    // The two are declared separately, so a change meant for both sign-in events has to be made
    // twice.
    struct UserSection {
        int64_t GameUserId = 0;
        OptionalText InstallId;
        OptionalText SocialId;
        OptionalText AdvertisingId;
        OptionalText PlayerName;
    };

    struct SocialNetworkSection {
        OptionalText SocialNetwork;
        int64_t LoginDate = 0;
    };

    // Shorter than the section of the same name in LoginPlatformPackage, which also has a middle
    // name and an email address. The aliases in LoginSocial and LoginPlatform keep the two apart.
    struct UserDataSection {
        OptionalText FirstName;
        OptionalText LastName;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    UserSection User;
    Common::UserProgressSection UserProgress;
    LoginSocial::IdentifiersSection Identifiers;
    SocialNetworkSection SocialNetwork;
    UserDataSection UserData;
    Common::NetworkSection Network;
};

namespace LoginPlatform {
using IdentifiersSection = Common::SessionIdentifiers;
}  // namespace LoginPlatform

/// "login_platform"
struct LoginPlatformPackage {
    struct UserSection {
        int64_t GameUserId = 0;
        OptionalText InstallId;
        OptionalText PlatformId;
        OptionalText AdvertisingId;
        OptionalText PlayerName;
    };

    struct PlatformSection {
        // The package has a field Platform that holds this section, so the text ends up as
        // Platform.Platform in the JSON, beside Platform.LoginDate.
        OptionalText Platform;
        int64_t LoginDate = 0;
    };

    // Personal details of the player. A detail that is not available should be left without a
    // value, so that it is written as null and not as an empty name.
    struct UserDataSection {
        OptionalText FirstName;
        OptionalText LastName;
        OptionalText MiddleName;
        OptionalText Email;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    UserSection User;
    Common::UserProgressSection UserProgress;
    LoginPlatform::IdentifiersSection Identifiers;
    PlatformSection Platform;
    UserDataSection UserData;
    Common::NetworkSection Network;
};

/// "baby_step": a step of the tutorial.
struct BabyStepPackage {
    struct IdentifiersSection {
        OptionalText SessionKey;
        OptionalText BabyStepKey;
    };

    // The step is stored as Step and StepName here, but as BabyStep and BabyStepName in the
    // tutorial section of the profile snapshot. The keys differ between the events, so a search
    // for one name does not find both.
    struct GameSection {
        bool CancelTutorial = false;
        int64_t StepCompleteDate = 0;
        OptionalText CategoryBabyStep;
        OptionalText StepName;
        int32_t Step = 0;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    IdentifiersSection Identifiers;
    GameSection Game;
    Common::UserProgressSection UserProgress;
    Common::ConnectionSection Connection;
};

namespace OsNotification {
using IdentifiersSection = Common::EventIdentifiers;
}  // namespace OsNotification

/// "os_notification" and "push_notification"
struct OsNotificationPackage {
    struct MessageSection {
        // RecordJson writes a Key through its ToString, so unlike OptionalText it has no null
        // form: both keys appear as text in every message.
        Key EventKey;
        Key MessageKey;
        // Only 32 bits wide, with 2147483647 as the highest value. The UTC milliseconds that
        // progress_events.cpp puts into its 64-bit dates would not fit, since that many
        // milliseconds cover less than 25 days.
        int32_t NotificationShowDate = 0;
        OptionalText Language;
        OptionalText MessageType;
        OptionalText MessageId;
        OptionalText Message;
        bool NotificationClick = false;
    };

    // Wraps the list so that it is written as {"Messages":[...]}. With no messages the section is
    // still present and holds an empty array.
    struct NotificationSection {
        [[clang::annotate("Subevent")]] std::vector<MessageSection> Messages;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    OsNotification::IdentifiersSection Identifiers;
    NotificationSection Notification;
    Common::UserProgressSection UserProgress;
    Common::NetworkSection Network;
    Common::ConnectionSection Connection;
};

namespace UI::Places {
using IdentifiersSection = Common::EventIdentifiers;
}  // namespace UI::Places

/// "action_ui_places"
struct ActionUIPlacesPackage {
    struct ActionsSection {
        int64_t JoinPlaceDate = 0;
        OptionalText Place;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    UI::Places::IdentifiersSection Identifiers;
    ActionsSection Actions;
    Common::ConnectionSection Connection;
};

/// "action_ui_actions"
struct ActionUIActionsPackage {
    struct ActionsSection {
        // The identifiers of this event are the ones declared for UI::Places, and this key names
        // the place in addition to them. PlaceName is optional text, but the key is always
        // written.
        Key PlaceKey;
        int64_t ActionDate = 0;
        OptionalText PlaceName;
        OptionalText Action;
        // Written with a decimal point or an exponent, so 3 becomes 3.0. A value that is infinite
        // or not a number becomes 0.0, which looks the same as a real position at zero.
        float XPosition = 0;
        float YPosition = 0;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    UI::Places::IdentifiersSection Identifiers;
    ActionsSection Actions;
    Common::ConnectionSection Connection;
};

/// "custom_event"
struct CustomEventPackage {
    struct IdentifiersSection {
        OptionalText SessionKey;
        OptionalText CustomEventKey;
        // May stay without a value, in which case the key is still present in the JSON and holds
        // null.
        OptionalText BattleKey;
    };

    struct EventSection {
        OptionalText Name;
        int64_t CustomEventDate = 0;
    };

    Common::TechSection Tech;
    Common::ApplicationSection Application;
    Common::UserSection User;
    IdentifiersSection Identifiers;
    EventSection Event;
    Common::UserProgressSection UserProgress;
    Common::ConnectionSection Connection;
};

// The records of the packages above by the family names that the events give them.

namespace LoginSocial {
using UserSection = LoginSocialPackage::UserSection;
using SocialNetworkSection = LoginSocialPackage::SocialNetworkSection;
using UserDataSection = LoginSocialPackage::UserDataSection;
}  // namespace LoginSocial

namespace LoginPlatform {
using UserSection = LoginPlatformPackage::UserSection;
using PlatformSection = LoginPlatformPackage::PlatformSection;
using UserDataSection = LoginPlatformPackage::UserDataSection;
}  // namespace LoginPlatform

namespace BabyStep {
using IdentifiersSection = BabyStepPackage::IdentifiersSection;
using GameSection = BabyStepPackage::GameSection;
}  // namespace BabyStep

namespace OsNotification {
using MessageSection = OsNotificationPackage::MessageSection;
using NotificationSection = OsNotificationPackage::NotificationSection;
}  // namespace OsNotification

namespace UI::Places {
using ActionsSection = ActionUIPlacesPackage::ActionsSection;
}  // namespace UI::Places

namespace UI::Actions {
using ActionsSection = ActionUIActionsPackage::ActionsSection;
}  // namespace UI::Actions

namespace CustomEvent {
using IdentifiersSection = CustomEventPackage::IdentifiersSection;
using EventSection = CustomEventPackage::EventSection;
}  // namespace CustomEvent

}  // namespace services::HarrowlogDataModel
