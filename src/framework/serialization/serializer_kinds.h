#pragma once

// The members of SerializerOfKinds, for where a serializer's own templates are seen: its header when they are inline,
// else its source, which then instantiates the class once.

#include "framework/serialization/serializer_interface.h"

namespace framework {

#define DEFINE_KIND(Kind, Written, Read)                                 \
    template <class Self>                                                \
    void SerializerOfKinds<Self>::Set##Kind(Name field, Written value) { \
        static_cast<Self&>(*this).Put(field, value);                     \
    }                                                                    \
    template <class Self>                                                \
    Read SerializerOfKinds<Self>::Get##Kind(Name field) {                \
        return static_cast<Self&>(*this).template Take<Read>(field);     \
    }
SERIALIZER_KINDS(DEFINE_KIND)
#undef DEFINE_KIND

}  // namespace framework
