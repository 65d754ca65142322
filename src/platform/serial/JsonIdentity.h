// Whether two JSON values would be written out alike (same types, the same
// bits in every number, the same keys in the same order), told without
// writing them: printing the floats of a large value costs far more than
// walking it. For caches keyed by a description.
#pragma once

#include <cstddef>

#include "platform/serial/Json.h"

namespace sl {

bool JsonIdentical(const Json& a, const Json& b);
// Equal for identical values.
std::size_t JsonIdentityHash(const Json& j);

}  // namespace sl
