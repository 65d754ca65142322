// The base of records kept as JSON files (JsonDataTool reads and writes any
// of them). It carries nothing; it only marks the kind.
#pragma once

namespace sl {

class IData {};

}  // namespace sl
