// SHA-256 digests, as lower-case hex (what sha256sum prints).
#pragma once

#include <string>
#include <string_view>

namespace sl::crypto {

std::string Sha256Hex(std::string_view bytes);

}  // namespace sl::crypto
