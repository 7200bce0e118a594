// The brief of one stage: a tip picture and a tip text key, at least one of them set.
#pragma once
#include <string>

struct BriefingData {
    int stage_ = 0;
    std::string imageKey_;
    std::string textKey_;
};
