#pragma once

// The widths of the text columns that the screens edit, in characters (Unicode code points), as the
// creation scripts enforce them.
namespace ColumnWidths {

namespace users {
constexpr int userID = 50;
constexpr int userName = 50;
constexpr int password = 50; // as typed; the column holds its hash
} // namespace users

namespace cust {
constexpr int CustID = 10;
constexpr int CustName = 100;
constexpr int Address = 200;
constexpr int phone = 50;
constexpr int fax = 50;
constexpr int email = 100;
constexpr int postnumber = 20;
constexpr int contactor = 50;
constexpr int memo = 255;
constexpr int WWW = 100;
} // namespace cust

namespace FactoryInfo {
constexpr int FactoryName = 100;
constexpr int Address = 200;
constexpr int Phone = 50;
constexpr int Fax = 50;
} // namespace FactoryInfo

} // namespace ColumnWidths
