// The tree of a report page: every object has bounds in page units relative to its
// parent and an enabled flag; containers own their children in insertion order and place
// aligned panels inside their client rectangle.
#pragma once

#include "report/reporttypes.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace vz::report {

class ReportContainer;
class ReportItem;
class ReportPanel;

class ReportObject {
public:
    virtual ~ReportObject() = default;
    ReportObject(const ReportObject &) = delete;
    ReportObject &operator=(const ReportObject &) = delete;

    int left() const { return m_bounds.left; }
    int top() const { return m_bounds.top; }
    int width() const { return m_bounds.width(); }
    int height() const { return m_bounds.height(); }
    // Bounds relative to the parent.
    Rect boundsRect() const { return m_bounds; }
    void setLeft(int left) { setBounds(left, top(), width(), height()); }
    void setTop(int top) { setBounds(left(), top, width(), height()); }
    void setWidth(int width) { setBounds(left(), top(), width, height()); }
    void setHeight(int height) { setBounds(left(), top(), width(), height); }
    void setBounds(int left, int top, int width, int height);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    ReportContainer *parent() const { return m_parent; }

    // The object as an item or a panel, or nothing: asked of every object of every page
    // printed, where a dynamic_cast would compare type names.
    virtual ReportItem *asItem() { return nullptr; }
    virtual ReportPanel *asPanel() { return nullptr; }
    const ReportItem *asItem() const { return const_cast<ReportObject *>(this)->asItem(); }
    const ReportPanel *asPanel() const { return const_cast<ReportObject *>(this)->asPanel(); }

protected:
    ReportObject(int width, int height) : m_bounds{0, 0, width, height} {}
    // True for a panel whose bounds its parent sets.
    virtual bool isAligned() const { return false; }
    // Called after the bounds changed (containers place their children again).
    virtual void boundsChanged() {}
    // Lets an object keep its own size (the page object while a paper size is set).
    virtual Rect adjustBounds(const Rect &proposed) const { return proposed; }

private:
    friend class ReportContainer;
    // Bounds set by the parent's alignment: no notice back to the parent.
    void placeBounds(const Rect &bounds);

    Rect m_bounds;
    bool m_enabled = true;
    ReportContainer *m_parent = nullptr;
};

class ReportContainer : public ReportObject {
public:
    // Takes the child and appends it. Raises ReportError when the child may not be placed
    // here (a layer only on the page object, a layer or a child panel; an item only on a
    // panel; the page object on nothing).
    ReportObject &insert(std::unique_ptr<ReportObject> child);
    // Creates a child in place: `layer.add<ReportText>()`.
    template <class T, class... Args> T &add(Args &&...args)
    {
        static_assert(std::is_base_of_v<ReportObject, T>);
        return static_cast<T &>(insert(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Removes a child and hands it back (nothing when it is not a child of this container).
    std::unique_ptr<ReportObject> take(ReportObject &child);
    // Destroys every child (the layouts do this after each page).
    void clear();

    int childCount() const { return static_cast<int>(m_children.size()); }
    ReportObject &child(int index) const { return *m_children[static_cast<std::size_t>(index)]; }

    // Places the aligned panels among the children: top ones from the top down, then bottom,
    // left, right, and client ones in what remains.
    void realign();

protected:
    using ReportObject::ReportObject;
    // The rectangle aligned children share, in this container's own coordinates.
    virtual Rect alignRect() const { return {0, 0, width(), height()}; }
    void boundsChanged() override { realign(); }

private:
    std::vector<std::unique_ptr<ReportObject>> m_children;
};

} // namespace vz::report
