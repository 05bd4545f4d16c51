#pragma once
// Texts kept for the length of one piece of work in large blocks, so that 100,000 short texts
// (picture paths, stored names) cost a handful of allocations instead of one each.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

class TextArena {
  public:
    // A copy of `s` that lives as long as the arena.
    std::string_view keep(std::string_view s) {
        if (s.size() > left_) {
            const size_t size = std::max(kBlock, s.size());
            blocks_.push_back(std::make_unique<char[]>(size));
            next_ = blocks_.back().get();
            left_ = size;
        }
        if (!s.empty()) std::memcpy(next_, s.data(), s.size());
        const std::string_view out(next_, s.size());
        next_ += s.size();
        left_ -= s.size();
        return out;
    }

  private:
    static constexpr size_t kBlock = size_t(1) << 20;
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;
    size_t left_ = 0;
};
