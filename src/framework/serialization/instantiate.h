#pragma once

#include "framework/config/config_text_reader.h"
#include "framework/config/config_text_writer.h"
#include "framework/serialization/binary_serializer.h"
#include "framework/serialization/json_serializer.h"

/// For a record that declares `void Save(auto& out) const` and `void Load(auto& in)` in its header and defines them in
/// its .cpp: write `INSTANTIATE_SAVE_LOAD(Record);` below the definitions. They are then compiled once.
#define INSTANTIATE_SAVE_LOAD(Record)                               \
    template void Record::Save(framework::ISerializer&) const;      \
    template void Record::Save(framework::BinarySerializer&) const; \
    template void Record::Save(framework::JsonSerializer&) const;   \
    template void Record::Save(framework::ConfigTextWriter&) const; \
    template void Record::Load(framework::ISerializer&);            \
    template void Record::Load(framework::BinarySerializer&);       \
    template void Record::Load(framework::JsonSerializer&);         \
    template void Record::Load(framework::ConfigTextReader&)
