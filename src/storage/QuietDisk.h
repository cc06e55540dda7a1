// The disk error trap taken out for as long as the object lives: work that must never ask the
// user (the recovery's writing) learns of a failure from the return values and
// Files::LastFailure alone, and the trap is back afterwards.
#pragma once

#include <utility>

#include "platform/Files.h"

class QuietDisk {
public:
    explicit QuietDisk(Files& files) : files_(files), trap_(files.TakeTrap()) {}
    ~QuietDisk() { files_.SetTrap(std::move(trap_)); }
    QuietDisk(const QuietDisk&) = delete;
    QuietDisk& operator=(const QuietDisk&) = delete;

private:
    Files& files_;
    DiskTrap trap_;
};
