/*
 * Holds the plain data that a social login hands back, and the numbered networks and platforms.
 */
#pragma once

#include "services/layer.h"

namespace services {

enum class SocialNetwork : int32_t { FB, VK };
enum class Platform : int32_t { PlayServices, GameCenter, SignInWithApple };

struct LoginResult {
    static constexpr std::string_view kDeclined = "user_declined";

    std::string Error;  // empty on success
    std::string AccessToken;
    std::string UserId;
    std::string Name;
    std::string Email;
    // Unset means unknown, which is not the same as false.
    std::optional<bool> Underage;
};

}  // namespace services
