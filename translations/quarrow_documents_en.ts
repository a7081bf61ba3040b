<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>TForm_AgingRpt</name>
    <message>
        <source>0–30天</source>
        <translation>0–30 days</translation>
    </message>
    <message>
        <source>31–60天</source>
        <translation>31–60 days</translation>
    </message>
    <message>
        <source>61–90天</source>
        <translation>61–90 days</translation>
    </message>
    <message>
        <source>90天以上</source>
        <translation>90+ days</translation>
    </message>
    <message>
        <source>账龄分析报表预览</source>
        <translation>Receivables Aging Report Preview</translation>
    </message>
    <message>
        <source>地址：</source>
        <translation>Address: </translation>
    </message>
    <message>
        <source>  电话：</source>
        <translation>  Phone: </translation>
    </message>
    <message>
        <source>  传真：</source>
        <translation>  Fax: </translation>
    </message>
    <message>
        <source>账龄分析表</source>
        <translation>Receivables Aging</translation>
    </message>
    <message>
        <source>截止日期：%1</source>
        <translation>As of: %1</translation>
    </message>
    <message>
        <source>范围：全部用户的送货单</source>
        <translation>Scope: delivery notes of all users</translation>
    </message>
    <message>
        <source>范围：用户 %1 的送货单</source>
        <translation>Scope: delivery notes of user %1</translation>
    </message>
    <message>
        <source>制表日期：</source>
        <translation>Prepared: </translation>
    </message>
    <message>
        <source>客户编号</source>
        <translation>Customer No.</translation>
    </message>
    <message>
        <source>客户姓名</source>
        <translation>Customer Name</translation>
    </message>
    <message>
        <source>币种</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>合计</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>第%1页/共%2页</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>TForm_Haulslip</name>
    <message>
        <source>送货单预览</source>
        <translation>Delivery Note Preview</translation>
    </message>
    <message>
        <source>制表人：</source>
        <translation>Prepared by: </translation>
    </message>
    <message>
        <source>NO. </source>
        <translation>NO. </translation>
    </message>
    <message>
        <source>送货单</source>
        <translation> Delivery Note</translation>
    </message>
    <message>
        <source>地址：</source>
        <translation>Address: </translation>
    </message>
    <message>
        <source>电话：</source>
        <translation>Phone: </translation>
    </message>
    <message>
        <source>  传真：</source>
        <translation>  Fax: </translation>
    </message>
    <message>
        <source>厂商：</source>
        <translation>Customer: </translation>
    </message>
    <message>
        <source>币种：</source>
        <translation>Currency: </translation>
    </message>
    <message>
        <source>订单号码</source>
        <translation>Order No.</translation>
    </message>
    <message>
        <source>货品名称</source>
        <translation>Goods</translation>
    </message>
    <message>
        <source>规格</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>重量</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>单价</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>金额</source>
        <translation>Amt.</translation>
    </message>
    <message>
        <source>件数</source>
        <translation>Pkgs</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>附加说明：</source>
        <translation>Extra notes:</translation>
    </message>
    <message>
        <source>金额：</source>
        <translation>Amount:</translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>Notes:</translation>
    </message>
    <message>
        <source>送货人：</source>
        <translation>Deliverer: </translation>
    </message>
    <message>
        <source>收货单位签章：</source>
        <translation>Received by (seal):</translation>
    </message>
    <message>
        <source>白联：存根                  红联：请款                  蓝联：会计                  黄联：客户</source>
        <translation>White: Stub                  Red: Request                  Blue: Accounts                  Yellow: Customer</translation>
    </message>
</context>
<context>
    <name>TForm_PrtReward</name>
    <message>
        <source>请款单预览</source>
        <translation>Payment Request Preview</translation>
    </message>
    <message>
        <source>请 款 明 细</source>
        <translation>Payment Request Details</translation>
    </message>
    <message>
        <source>厂商：</source>
        <translation>Customer: </translation>
    </message>
    <message>
        <source>制单日期：</source>
        <translation>Issued: </translation>
    </message>
    <message>
        <source>币种：</source>
        <translation>Currency: </translation>
    </message>
    <message>
        <source>金额合计：</source>
        <translation>Total: </translation>
    </message>
    <message>
        <source>金额大写：</source>
        <translation>In words: </translation>
    </message>
    <message>
        <source>送货日期:</source>
        <translation>Date: </translation>
    </message>
    <message>
        <source>送货单号:</source>
        <translation>Note No.: </translation>
    </message>
    <message>
        <source>订单号码</source>
        <translation>Order No.</translation>
    </message>
    <message>
        <source>货品名称</source>
        <translation>Goods</translation>
    </message>
    <message>
        <source>规格</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>单价</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>金额</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>附加费用：</source>
        <translation>Extra charge: </translation>
    </message>
    <message>
        <source>白联：存根                  红联：请款                  蓝联：会计                  黄联：客户</source>
        <translation>White: Stub                  Red: Request                  Blue: Accounts                  Yellow: Customer</translation>
    </message>
    <message>
        <source>制表人：</source>
        <translation>Prepared by: </translation>
    </message>
    <message>
        <source>第%1页/共%2页</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>TForm_TradeStat</name>
    <message>
        <source>统计报表预览</source>
        <translation>Statistics Report Preview</translation>
    </message>
    <message>
        <source>业务统计报表</source>
        <translation>Business Statistics Report</translation>
    </message>
    <message>
        <source>统计月份：%1 年 %2 月</source>
        <translation>Month: %2/%1</translation>
    </message>
    <message>
        <source>制表日期：</source>
        <translation>Prepared: </translation>
    </message>
    <message>
        <source>客户编号</source>
        <translation>Customer No.</translation>
    </message>
    <message>
        <source>客户姓名</source>
        <translation>Customer Name</translation>
    </message>
    <message>
        <source>未收款</source>
        <translation>Outstanding</translation>
    </message>
    <message>
        <source>已收款</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>币种</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>%1 年 %2 月，所有送货单款项总和：</source>
        <translation>Total of all delivery notes for %2/%1: </translation>
    </message>
    <message>
        <source>已收货款总和：</source>
        <translation>Total received: </translation>
    </message>
    <message>
        <source>未收货款总和：</source>
        <translation>Total outstanding: </translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>第%1页/共%2页</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
</TS>
