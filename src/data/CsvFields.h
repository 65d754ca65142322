// Fills a record from the cells of one CSV line: cell i goes to the record's
// i-th field. A line with fewer cells than fields leaves the rest of the
// fields at their constructed values.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/Record.h"

namespace sl::csv {

// onError(fieldName, cellText, description) for a cell its field cannot take;
// that field keeps its value and the other fields are still filled.
template <Record T, class OnError>
void FillFields(T& record, const std::vector<std::string>& cells, bool trimText, OnError&& onError) {
  std::size_t index = 0;
  ForEachMember(record, [&](const auto& field, auto& member) {
    const std::size_t i = index++;
    if (i >= cells.size()) return;
    using M = std::remove_cvref_t<decltype(member)>;
    std::string_view cell = cells[i];
    if (trimText && CellKindOf<M>() == CellKind::Text) cell = TrimSpace(cell);
    std::string error;
    if (!ParseCell(cell, member, error)) onError(field.name, cells[i], error);
  });
}

// Every comma splits; there is no quoting.
std::vector<std::string> SplitCells(std::string_view line);
// The row id of cell 0 (white space around it allowed).
bool ParseId(std::string_view cell, int& id);

}  // namespace sl::csv
