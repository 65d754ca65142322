// The base of every configuration table record.
#pragma once

namespace sl {

class BaseConfigure {};

}  // namespace sl
