#pragma once

// The reports are laid out with the fonts of the office's Windows printers; these stand in for them.
namespace ReportFonts {

// 幼圆 prints as WenQuanYi Zen Hei; Arial as the metric-compatible Liberation Sans, with Chinese text in
// WenQuanYi Micro Hei, whose lines are low enough for two of them in the report's two-line cells.
void registerSubstitutions();

} // namespace ReportFonts
