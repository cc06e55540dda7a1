#include "storage/LoadMemoLines.h"

#include <bit>
#include <cstdint>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/Files.h"
#include "shell/Program.h"

namespace {

// The first CR (the end of a line) or 127 (the end of the memo) from `at` on, or `end`: one
// pass over the bytes, sixteen at a time where the machine can compare them so.
const char* LineEnd(const char* at, const char* end) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), del = _mm_set1_epi8('\x7f');
    for (; end - at >= 16; at += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, del))));
        if (hits != 0) return at + std::countr_zero(hits);
    }
#endif
    for (; at < end; ++at)
        if (*at == '\r' || *at == '\x7f') return at;
    return end;
}

}  // namespace

void LoadMemoLines(Program& p) {
    for (int k = 0; k <= 17; ++k) p.Family.MemoLines[k].clear();
    const std::int32_t v = p.MemoPosition;
    if (v == 0) return;
    const int file = v > 0 ? p.FamilyFile : p.WorkFile;
    std::int64_t position = v > 0 ? v : -static_cast<std::int64_t>(v);
    // The bytes are read where they lie in the file's buffer; each run of text up to the end of
    // its line goes onto the line in one step.
    int k = 1;
    for (;;) {
        // The end of the file (a damaged one) or a failed read ends the memo too.
        const std::string_view view = p.Disk.ReadView(file, position);
        if (view.empty()) return;
        const char* at = view.data();
        const char* const end = at + view.size();
        for (;;) {
            const char* stop = LineEnd(at, end);
            p.Family.MemoLines[k].append(at, static_cast<std::size_t>(stop - at));
            if (stop == end) break;
            if (*stop == '\x7f') return;
            if (++k > 16) return;  // the 16th line ended: no more lines
            at = stop + 1;
        }
        position += static_cast<std::int64_t>(view.size());
    }
}
