#include "CentAmount.h"

#include <algorithm>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// No text is long enough for an exponent beyond this to matter: the amount is then either far too
// large or rounds to zero either way. Saturating keeps the position arithmetic from overflowing.
constexpr long long ExponentCap = 1'000'000'000'000'000LL;

// The digits of a decimal number without its point, and where the point stands after the exponent.
class DecimalDigits
{
public:
    DecimalDigits(std::string_view integer, std::string_view fraction, long long exponent)
        : m_integer(integer), m_fraction(fraction),
          m_pointIndex(static_cast<long long>(integer.size()) + exponent)
    {
    }

    // The digit standing for 10^power.
    int at(long long power) const
    {
        const long long index = m_pointIndex - 1 - power;
        if (index < 0)
            return 0;
        if (index < static_cast<long long>(m_integer.size()))
            return m_integer[index] - '0';
        const long long inFraction = index - static_cast<long long>(m_integer.size());
        return inFraction < static_cast<long long>(m_fraction.size()) ? m_fraction[inFraction] - '0' : 0;
    }

    // Whether any digit stands for 10^power or more.
    bool reaches(long long power) const
    {
        const long long count = m_pointIndex - power;
        const auto nonZero = [](std::string_view digits, long long n) {
            const auto end = digits.begin() + std::clamp(n, 0LL, static_cast<long long>(digits.size()));
            return std::any_of(digits.begin(), end, [](char c) { return c != '0'; });
        };
        return nonZero(m_integer, count) ||
               nonZero(m_fraction, count - static_cast<long long>(m_integer.size()));
    }

private:
    std::string_view m_integer;
    std::string_view m_fraction;
    long long m_pointIndex;
};

} // namespace

CentAmount::CentAmount(bool negative, std::uint64_t cents) : m_negative(negative), m_cents(cents) {}

std::optional<CentAmount> CentAmount::parse(std::string_view text)
{
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    std::size_t pos = 0;
    const auto digitRun = [&]() {
        const std::size_t start = pos;
        while (pos < text.size() && isDigit(text[pos]))
            ++pos;
        return text.substr(start, pos - start);
    };
    const std::string_view integer = digitRun();
    std::string_view fraction;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        fraction = digitRun();
    }
    if (integer.empty() && fraction.empty())
        return std::nullopt;

    long long exponent = 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            negativeExponent = text[pos] == '-';
            ++pos;
        }
        const std::string_view exponentDigits = digitRun();
        if (exponentDigits.empty())
            return std::nullopt;
        for (const char c : exponentDigits)
            exponent = std::min(exponent * 10 + (c - '0'), ExponentCap);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (pos != text.size())
        return std::nullopt;

    // Checked before summing so that the sum below cannot overflow.
    const DecimalDigits digits(integer, fraction, exponent);
    if (digits.reaches(16))
        return std::nullopt;
    std::uint64_t cents = 0;
    for (long long power = 15; power >= -2; --power)
        cents = cents * 10 + digits.at(power);
    // Half up on the exact value: only the first dropped digit decides.
    if (digits.at(-3) >= 5)
        ++cents;
    if (cents >= Limit)
        return std::nullopt;
    return CentAmount(negative && cents != 0, cents);
}
