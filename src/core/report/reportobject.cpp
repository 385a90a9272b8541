// Bounds, ownership, placement rules and alignment of the report tree.
#include "report/reportobject.h"

#include "report/reportitem.h"
#include "report/reportpage.h"
#include "report/reportpanel.h"

namespace vz::report {

namespace {

// The error messages thrown by checkPlacement for a refused child.
const char *const kPageOnFormOnly = "フォーム上にのみ配置できます．";
const char *const kLayerOnBaseOrLayerOnly = "TVnRBase上かTVnRLayerにのみ配置できます．";
const char *const kItemOnPanelOnly = "パネル上にのみ配置できます．";

// Items may only be placed on a panel. A page may not be placed in any container here. A layer may
// only be placed on a page, a layer or a child panel. Other objects are accepted anywhere.
void checkPlacement(const ReportContainer &parent, const ReportObject &child)
{
    // Items are nearly every object placed.
    if (child.asItem()) {
        if (!parent.asPanel())
            throw ReportError(kItemOnPanelOnly);
        return;
    }
    if (dynamic_cast<const ReportPage *>(&child))
        throw ReportError(kPageOnFormOnly);
    if (dynamic_cast<const ReportLayer *>(&child) && !dynamic_cast<const ReportPage *>(&parent) &&
        !dynamic_cast<const ReportLayer *>(&parent) && !dynamic_cast<const ReportChildPanel *>(&parent))
        throw ReportError(kLayerOnBaseOrLayerOnly);
}

} // namespace

void ReportObject::setBounds(int left, int top, int width, int height)
{
    // adjustBounds may change the proposal. When the result equals the current bounds, the
    // function returns early, so there is no realignment and no boundsChanged.
    const Rect proposed = adjustBounds({left, top, left + width, top + height});
    if (proposed == m_bounds)
        return;
    const Rect old = m_bounds;
    m_bounds = proposed;
    // The parent's realign may place this object again with placeBounds, which then overrides the
    // bounds just set.
    if (m_parent && isAligned())
        m_parent->realign();
    // boundsChanged fires only on a change of size; a pure move does not call it.
    if (m_bounds.width() != old.width() || m_bounds.height() != old.height())
        boundsChanged();
}

// Sets the bounds without adjustBounds and without realigning the parent. realign uses it so that
// placing a child does not start another realignment.
void ReportObject::placeBounds(const Rect &bounds)
{
    const Rect old = m_bounds;
    m_bounds = bounds;
    if (bounds.width() != old.width() || bounds.height() != old.height())
        boundsChanged();
}

ReportObject &ReportContainer::insert(std::unique_ptr<ReportObject> child)
{
    // The check runs before the parent is set. A refused child throws and is destroyed with the
    // argument, leaving the container unchanged.
    checkPlacement(*this, *child);
    ReportObject &added = *child;
    added.m_parent = this;
    m_children.push_back(std::move(child));
    if (added.isAligned())
        realign();
    return added;
}

// Returns null when the object is not a direct child. Otherwise the caller receives ownership and
// the child no longer has a parent.
std::unique_ptr<ReportObject> ReportContainer::take(ReportObject &child)
{
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if (it->get() != &child)
            continue;
        std::unique_ptr<ReportObject> taken = std::move(*it);
        m_children.erase(it);
        taken->m_parent = nullptr;
        if (taken->isAligned())
            realign();
        return taken;
    }
    return nullptr;
}

// Drops and destroys every child without realigning.
void ReportContainer::clear()
{
    m_children.clear();
}

// Only panels are placed. All Top panels go first, then all Bottom, Left, Right and Fill panels,
// each group in child order. Each panel keeps its own height or width and takes what is left of
// the area. For example, in 0,0,600,800, a Top panel of height 50 gets 0,0,600,50, a Bottom panel
// of 30 gets 0,770,600,800, a Left panel of 100 gets 0,50,100,770, and a Fill panel gets
// 100,50,600,770.
void ReportContainer::realign()
{
    Rect area = alignRect();
    const ReportAlign order[] = {ReportAlign::Top, ReportAlign::Bottom, ReportAlign::Left, ReportAlign::Right,
                                 ReportAlign::Fill};
    for (ReportAlign align : order) {
        for (const auto &child : m_children) {
            ReportPanel *panel = child->asPanel();
            if (!panel || panel->alignment() != align)
                continue;
            const int w = panel->width();
            const int h = panel->height();
            switch (align) {
            case ReportAlign::Top:
                panel->placeBounds({area.left, area.top, area.right, area.top + h});
                area.top += h;
                break;
            case ReportAlign::Bottom:
                panel->placeBounds({area.left, area.bottom - h, area.right, area.bottom});
                area.bottom -= h;
                break;
            case ReportAlign::Left:
                panel->placeBounds({area.left, area.top, area.left + w, area.bottom});
                area.left += w;
                break;
            case ReportAlign::Right:
                panel->placeBounds({area.right - w, area.top, area.right, area.bottom});
                area.right -= w;
                break;
            // A Fill panel does not shrink the area, so several Fill panels all get the same
            // rectangle.
            case ReportAlign::Fill:
                panel->placeBounds(area);
                break;
            case ReportAlign::Unaligned:
                break;
            }
        }
    }
}

} // namespace vz::report
