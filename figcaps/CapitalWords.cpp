#include "CapitalWords.h"

#include "CentAmount.h"

#include <cstdint>
#include <string_view>

namespace {

constexpr std::string_view Numerals[] = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
constexpr std::string_view PlaceUnits[] = {"", "拾", "佰", "仟"};

std::uint64_t tenTo(int power)
{
    std::uint64_t value = 1;
    while (power-- > 0)
        value *= 10;
    return value;
}

} // namespace

std::string CapitalWords::of(const CentAmount &amount)
{
    const std::uint64_t cents = amount.cents();
    if (cents == 0)
        return "零元整";

    // Every run of zeros between two non-zero digits is written as one 零, whatever units it spans.
    // Where a clerk may leave that 零 out (a zero 元 digit before 角, a zero 万 digit before 仟:
    // 壹仟元零伍角, 壹拾万零柒仟元整), it is written too, so that nothing can be slipped in.
    std::string words;
    bool zeroPending = false;
    const auto put = [&](int digit, std::string_view unit) {
        if (digit == 0) {
            zeroPending = !words.empty();
            return;
        }
        if (zeroPending)
            words += "零";
        words += Numerals[digit];
        words += unit;
        zeroPending = false;
    };

    const std::uint64_t yuan = cents / 100;
    for (int power = 15; power >= 0; --power) {
        const std::uint64_t above = yuan / tenTo(power);
        put(static_cast<int>(above % 10), PlaceUnits[power % 4]);
        // 亿 follows whatever stands above it (壹万亿 has no digits of its own before 亿); 万 follows
        // only its own four digits, so 壹亿 gets none.
        if (power == 8 && above != 0)
            words += "亿";
        else if (power % 4 == 0 && power > 0 && above % 10000 != 0)
            words += "万";
    }
    if (yuan != 0)
        words += "元";
    put(static_cast<int>(cents / 10 % 10), "角");
    put(static_cast<int>(cents % 10), "分");
    if (cents % 100 == 0)
        words += "整";
    return amount.negative() ? "负" + words : words;
}
