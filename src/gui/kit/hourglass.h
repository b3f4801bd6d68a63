#pragma once

namespace veyra {

// Busy cursor: the hourglass while the object lives, the previous cursor afterwards.
class chourglass {
public:
    chourglass();
    ~chourglass();
    chourglass(const chourglass&) = delete;
    chourglass& operator=(const chourglass&) = delete;
};

}  // namespace veyra
