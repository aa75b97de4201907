#include "wsc/ProductInfo.h"

#include "base/Synchronize.h"

using ZkCommon::Synchronize::SingleLock;

namespace {

ZkCommon::Synchronize::CriticalSection g_productLock;
WscProductInfo g_product;

} // namespace

WscProductInfo GetWscProductInfo()
{
    const SingleLock lock(g_productLock);
    return g_product;
}

void SetWscProductInfo(const WscProductInfo& info)
{
    const SingleLock lock(g_productLock);
    g_product = info;
}
