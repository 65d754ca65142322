/*
 * Sorts the sizes, packs as many as fit on one page, carries the rest over to the next and repeats
 * until none are left. Work is done on indices into the input, so results come back in input
 * order. Sizes that are zero, negative or larger than a page are not queued and keep page -1.
 */
#include "platform/image/RectPacker.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <numeric>

namespace sl {

std::vector<PackedRect> PackRects(const std::vector<std::pair<int, int>>& sizes, int pageWidth, int pageHeight) {
  std::vector<PackedRect> out(sizes.size());
  std::vector<std::size_t> pending;
  for (std::size_t i = 0; i < sizes.size(); ++i)
    if (sizes[i].first > 0 && sizes[i].second > 0 && sizes[i].first <= pageWidth && sizes[i].second <= pageHeight)
      pending.push_back(i);
  // Tallest first, then widest: a deterministic order whatever the input order.
  std::stable_sort(pending.begin(), pending.end(), [&](std::size_t a, std::size_t b) {
    if (sizes[a].second != sizes[b].second) return sizes[a].second > sizes[b].second;
    return sizes[a].first > sizes[b].first;
  });
  int page = 0;
  while (!pending.empty()) {
    // With one node per pixel of page width, stb_rect_pack need not round widths up to coarser
    // steps.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(pageWidth));
    stbrp_context ctx;
    stbrp_init_target(&ctx, pageWidth, pageHeight, nodes.data(), static_cast<int>(nodes.size()));
    std::vector<stbrp_rect> rects(pending.size());
    for (std::size_t k = 0; k < pending.size(); ++k) {
      rects[k].id = static_cast<int>(pending[k]);
      rects[k].w = sizes[pending[k]].first;
      rects[k].h = sizes[pending[k]].second;
    }
    stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()));
    std::vector<std::size_t> left;
    for (const stbrp_rect& r : rects) {
      auto i = static_cast<std::size_t>(r.id);
      if (r.was_packed)
        out[i] = {page, r.x, r.y};
      else
        left.push_back(i);
    }
    // A round that placed nothing would otherwise repeat forever with the same list.
    if (left.size() == pending.size()) break;  // cannot happen: every size fits an empty page
    pending = std::move(left);
    ++page;
  }
  return out;
}

}  // namespace sl
