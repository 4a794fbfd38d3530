#pragma once

#include "engine/basics.h"

/// The stored preferences: integers, floats and texts by key, in one file of the save folder. A key that holds another
/// kind of value reads as the fallback. Changes reach the file within a second, and when the runtime ends.
namespace engine::Prefs {

int32_t GetInt(std::string_view key, int32_t fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int32_t value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
/// Writes the changes now. A failure is logged, and tried again with the next change.
void Save();

}  // namespace engine::Prefs
