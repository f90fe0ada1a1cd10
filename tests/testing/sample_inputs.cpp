/*
 * Computes card, person and marriage numbers from the loop counter, so links point at records in
 * the same output and equal arguments describe the same people. Records are gathered first and the
 * bytes taken last.
 */
#include "tests/testing/sample_inputs.h"

#include "cardconv/testing/card_encoder.h"

namespace gedconv::test {

std::string cardFileOf(bool stirpex, int couples, int singles) {
  CardFileBuilder builder = stirpex ? CardFileBuilder::stirpex() : CardFileBuilder::cognata();
  for (int k = 0; k < couples; ++k) {
    // Husbands take odd cards, wives the next even one: k = 2 gives 5 and 6, each naming the
    // other.
    const int husband = 2 * k + 1;
    PersonCard man;
    man.flag = 1;
    man.name = "SMITH,JOHN " + std::to_string(k) + "##";
    man.birth = {{1, 2, 1850}, "SALEM"};
    man.spouses = {{husband + 1, {12, 6, 1880}, "BOSTON"}};
    man.notes = "A FARMER ALL HIS LIFE, AND A CARPENTER IN THE WINTER MONTHS";
    PersonCard woman;
    woman.flag = 2;
    woman.name = "JONES,MARY " + std::to_string(k) + "##";
    woman.spouses = {{husband, {}, ""}};
    builder.person(husband, man).person(husband + 1, woman);
  }
  for (int k = 0; k < singles; ++k) {
    PersonCard single;
    single.flag = 1 + k % 2;
    single.name = "BROWN,ALEX##";
    // Singles follow the last wife: with 3 couples the first is card 7.
    builder.person(2 * couples + 1 + k, single);
  }
  return builder.bytes();
}

ArbolixFiles arbolixSetOf(int couples) {
  ArbolixSet set;
  for (int k = 0; k < couples; ++k) {
    // Three persons per family: k = 1 gives husband 4, wife 5, child 6 and marriage 2.
    const int husband = 3 * k + 1;
    const ArbolixEvent birth{"12 Jan 1850", "Boston", "Suffolk", "Massachusetts"};
    set.persons.push_back({double(husband), "Smith", "John", "M", birth, {}, {}});
    set.persons.push_back({double(husband + 1), "Jones", "Mary", "F", birth, {}, {}});
    set.persons.push_back({double(husband + 2), "Smith", "Peter", "M", birth, {}, {}});
    const int marriage = k + 1;
    set.marriages.push_back(
        {1, double(husband), double(husband + 1), {"10 May 1875", "Salem", "", ""}});
    // One entry per spouse, then one per parent: k = 1 gives 4-2, 5-2, 4-6 and 5-6.
    set.marriageIndex.push_back({husband, marriage});
    set.marriageIndex.push_back({husband + 1, marriage});
    set.parentChildIndex.push_back({husband, husband + 2});
    set.parentChildIndex.push_back({husband + 1, husband + 2});
  }
  return encodeArbolixSet(set);
}

}  // namespace gedconv::test
