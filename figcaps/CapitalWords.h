#pragma once

#include <string>

class CentAmount;

// Chinese capital-amount words as a bank clerk writes them: 壹拾 for a leading ten, one 零 for a run
// of zeros, 整 after 元 when there are no 角 and 分, 负 before a negative amount.
class CapitalWords
{
public:
    static std::string of(const CentAmount &amount);
};
