#pragma once

#include "engine/basics.h"

namespace engine {

enum class ENetworkReachability : uint8_t {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

/// What the game may know of the machine.
struct Device {
    /// The running machine. The back end fills in the display and the graphics; tests may change any member.
    static Device& Current();
    /// Random, and kept in the save folder. It reaches other players and services, so it says nothing of the machine.
    static std::string UniqueIdentifier();

    std::string Name = "Player";  // never the host name, for the same reason
    std::string Model = "Linux PC";
    std::string Type = "Desktop";
    std::string OperatingSystem = "Linux";
    std::string ProcessorType;
    int ProcessorCount = 1;
    int ProcessorFrequency = 0;  // MHz
    int SystemMemorySize = 0;    // MB
    std::string LanguageCode = "en";
    std::string CountryCode;  // as "US"; empty when the locale names none
    std::string GraphicsDeviceName;
    std::string GraphicsDeviceVendor;
    int DisplayWidth = 1920;
    int DisplayHeight = 1080;
    float Dpi = 96;
    /// A desktop counts as connected, since its services may run on the same machine; a request that fails says more.
    ENetworkReachability Reachability = ENetworkReachability::ReachableViaLocalAreaNetwork;
};

/// The memory of this process, in bytes.
struct MemoryUse {
    uint64_t Reserved = 0;
    uint64_t Allocated = 0;

    static MemoryUse Measure();
    /// Reserved, allocated and reserved but not allocated, in megabytes of 1,000,000 bytes.
    std::array<double, 3> Megabytes() const;
    /// Hands the memory that has been freed back to the system.
    static void ReturnUnused();
};

}  // namespace engine
