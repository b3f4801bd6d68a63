#pragma once

#include "core/data/database.h"

namespace veyra::test {

// A small reference database in the current (temporary) program folder: every table of
// the schema, with rows that name what they are ("81gr 12", "3cai 木火火", …) so a test can
// see which row a text came from. Characters: 张11 三3 诸16 葛15 亮9 欧15 阳17 娜10 华14
// 为12 技7 术11 甲7 甲8 (two rows for 甲) 子3 衿9.
Database MakeFixtureTextlib();

}  // namespace veyra::test
