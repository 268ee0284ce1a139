#pragma once
// Which product's edition of the financial report tab builds the rows: the KN edition adds the
// month's revenue per share to the Income rows (a sixth list column) and heads its Eps chart with
// the estimated year's earnings per share.
enum class ReportEdition { Plain, Kn };
