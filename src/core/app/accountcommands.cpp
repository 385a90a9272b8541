// 預金口座名の作成: the account editor and the saving of the account table.
#include "app/commandactions.h"
#include "app/deposits.h"
#include "app/session.h"

namespace vz::action {
bool makeAccounts(Session &)
{
    return false;
}
} // namespace vz::action
