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

namespace SendNoteHeads {
constexpr int CountUnit = 10;  // 数量单位
constexpr int WeightUnit = 10; // 重量单位
constexpr int HuoBi = 10;      // 货币
constexpr int UserID = 10;     // 用户ID
constexpr int Memo = 100;      // 说明
constexpr int CustID = 10;     // 客户编号
constexpr int Sendor = 50;     // 送货人
} // namespace SendNoteHeads

namespace SendNoteItems {
constexpr int OrderNum = 50;    // 订单号码
constexpr int HuoPinName = 100; // 货品名称
constexpr int GuiGe = 100;      // 规格
constexpr int Memo = 100;       // 备注
} // namespace SendNoteItems

namespace SendNoteFee {
constexpr int FeeMemo = 100; // 费用说明
} // namespace SendNoteFee

} // namespace ColumnWidths
