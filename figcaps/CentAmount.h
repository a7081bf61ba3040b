#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// An amount of money read exactly from its decimal text and rounded half up to whole fen (0.01 yuan).
class CentAmount
{
public:
    // 10^16 yuan in fen: the words have no section unit above 万亿.
    static constexpr std::uint64_t Limit = 1'000'000'000'000'000'000ULL;

    // Empty for text that is not an amount and for amounts that reach Limit after rounding.
    static std::optional<CentAmount> parse(std::string_view text);

    bool negative() const { return m_negative; }
    std::uint64_t cents() const { return m_cents; }

private:
    CentAmount(bool negative, std::uint64_t cents);

    bool m_negative;
    std::uint64_t m_cents;
};
