#pragma once

#include "engine/basics.h"

/// Deployment settings: addresses, keys and limits as KEY=VALUE. Later sources win: defaults.env in the data folder,
/// the files given to `Load`, the process environment, `Set`.
namespace engine::Deployment {

using Settings = std::map<std::string, std::string, std::less<>>;

std::optional<std::string> TryGet(std::string_view key);
/// The fallback stands in for a missing or empty value.
std::string Get(std::string_view key, std::string_view fallback = {});
/// Throw std::invalid_argument, naming the key, for a value of another kind.
int GetInt(std::string_view key, int fallback = 0);
bool GetBool(std::string_view key, bool fallback = false);
/// Every setting, the whole process environment included.
Settings All();

void Set(std::string_view key, std::string_view value);
/// Throws FileError, with the line, for a missing or malformed file.
void Load(std::string_view file);

}  // namespace engine::Deployment
