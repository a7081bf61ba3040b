#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/*
 * Writes an amount of money in Chinese capital-amount words, as required on financial documents.
 *
 * `amount` is UTF-8 decimal text: blanks around it are ignored; then an optional '+' or '-', digits with
 * an optional '.' and a fraction of any length (".5" and "5." count), and an optional exponent
 * ("1e+15", "2.5E-1") that is applied to the text itself, never through floating point. Only '.' is a
 * decimal point; thousands separators are not accepted.
 *
 * The amount is rounded half up to the fen on its exact decimal value; an amount that rounds to zero
 * is 零元整 without 负. Amounts up to 9999万亿 (below 10^16 yuan after rounding) have words.
 *
 * Returns UTF-8 words, or an empty text for anything that is not such an amount (and for a null
 * pointer). The text belongs to the library and stays valid until the next call on the same thread.
 */
__attribute__((visibility("default"))) const char *OrvikFigcaps(const char *amount);

#ifdef __cplusplus
}
#endif
