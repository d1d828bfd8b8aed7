// UI Automation's pattern interfaces and their ids, as it defines them (this
// compiler's headers lack them), for the provider and its tests.
#pragma once

#include <ole2.h>
#include <uiautomationclient.h>
#include <uiautomationcore.h>

namespace vesk::win32 {

// Declares the binary contract between UI Automation and a provider. A client calls through the
// vtable, so the order of the virtual functions, their parameters and the calling convention are
// fixed, and enum values cross as plain numbers. A provider implements an interface and hands out
// a pointer to that base when QueryInterface is asked for the matching kIid constant. The ids are
// not attached to the structs, so each pair must be matched by hand. Methods return an HRESULT and
// put results in `out`; strings, arrays and interface pointers given that way belong to the
// caller.
enum ToggleState { ToggleState_Off = 0, ToggleState_On = 1, ToggleState_Indeterminate = 2 };
enum ExpandCollapseState {
    ExpandCollapseState_Collapsed = 0, ExpandCollapseState_Expanded = 1, ExpandCollapseState_PartiallyExpanded = 2,
    ExpandCollapseState_LeafNode = 3,
};

// The pattern interfaces, as UI Automation defines them.
struct IInvokeProvider : IUnknown {
    // IUnknown's three functions fill slots 0 to 2, so this is slot 3. A virtual function added
    // ahead of it would shift it and break callers.
    virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};
// Toggle names no target state, so a client reads the state and toggles again until it fits: with
// three states, up to two calls.
struct IToggleProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Toggle() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ToggleState(ToggleState* out) = 0;
};
// The text passed to SetValue stays the caller's; the BSTR from get_Value is allocated for the
// caller, who frees it.
struct IValueProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* out) = 0;
};
// ExpandCollapseState_LeafNode is the answer for an element with nothing to expand, as distinct
// from Collapsed.
struct IExpandCollapseProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Expand() = 0;
    virtual HRESULT STDMETHODCALLTYPE Collapse() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ExpandCollapseState(ExpandCollapseState* out) = 0;
};
// A class deriving from this and IValueProvider needs separate SetValue and get_Value overrides,
// as the parameter types differ, but a single get_IsReadOnly overrides both. Maximum comes before
// Minimum in the vtable, so a provider returning numbers through the wrong one would swap the
// range.
struct IRangeValueProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetValue(double value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Value(double* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Maximum(double* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Minimum(double* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_LargeChange(double* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SmallChange(double* out) = 0;
};
// Select makes this item the whole selection, while AddToSelection keeps what is already selected.
// The container is returned with a reference that the caller releases.
struct ISelectionItemProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Select() = 0;
    virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** out) = 0;
};

// The container's side of ISelectionItemProvider. GetSelection returns an array of element
// providers, which the caller destroys.
struct ISelectionProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CanSelectMultiple(BOOL* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsSelectionRequired(BOOL* out) = 0;
};

enum RowOrColumnMajor { RowOrColumnMajor_RowMajor = 0, RowOrColumnMajor_ColumnMajor = 1, RowOrColumnMajor_Indeterminate = 2 };
// Rows and columns count from 0, so a grid of 3 rows accepts 0 to 2.
struct IGridProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetItem(int row, int column, IRawElementProviderSimple** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RowCount(int* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ColumnCount(int* out) = 0;
};
// Spans count cells, so an ordinary cell has a row and column span of 1, not 0.
struct IGridItemProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Row(int* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Column(int* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RowSpan(int* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ColumnSpan(int* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ContainingGrid(IRawElementProviderSimple** out) = 0;
};
// Derives from IUnknown, not from IGridProvider, so a table that is also a grid implements both
// and answers for both ids.
struct ITableProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetRowHeaders(SAFEARRAY** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetColumnHeaders(SAFEARRAY** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RowOrColumnMajor(RowOrColumnMajor* out) = 0;
};
struct ITableItemProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetRowHeaderItems(SAFEARRAY** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetColumnHeaderItems(SAFEARRAY** out) = 0;
};

// RangeFromPoint takes this by value, so its size and field order are part of the call. The
// coordinates are screen coordinates.
struct UiaPoint {
    double x, y;
};
// The numbers rise with the size of the unit, from a character to the whole document.
enum TextUnit { TextUnit_Character = 0, TextUnit_Format = 1, TextUnit_Word = 2, TextUnit_Line = 3,
                TextUnit_Paragraph = 4, TextUnit_Page = 5, TextUnit_Document = 6 };
enum TextPatternRangeEndpoint { TextPatternRangeEndpoint_Start = 0, TextPatternRangeEndpoint_End = 1 };
enum SupportedTextSelection { SupportedTextSelection_None = 0, SupportedTextSelection_Single = 1,
                              SupportedTextSelection_Multiple = 2 };
// A range is a mutable object: expanding, moving and endpoint calls change it in place, and Clone
// gives a copy that moves independently.
struct ITextRangeProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Clone(ITextRangeProvider** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE Compare(ITextRangeProvider* range, BOOL* out) = 0;
    // `out` is negative, zero or positive as this endpoint lies before, at or after the other: a
    // start at 5 against a target's end at 9 gives a negative number.
    virtual HRESULT STDMETHODCALLTYPE CompareEndpoints(TextPatternRangeEndpoint endpoint, ITextRangeProvider* target,
                                                       TextPatternRangeEndpoint target_endpoint, int* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(TextUnit unit) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAttribute(int attribute, VARIANT value, BOOL backward,
                                                    ITextRangeProvider** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindText(BSTR text, BOOL backward, BOOL ignore_case, ITextRangeProvider** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAttributeValue(int attribute, VARIANT* out) = 0;
    // A flat array of doubles, four to a rectangle (left, top, width, height): text over two lines
    // gives eight.
    virtual HRESULT STDMETHODCALLTYPE GetBoundingRectangles(SAFEARRAY** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetEnclosingElement(IRawElementProviderSimple** out) = 0;
    // A max_length of -1 asks for the text without a limit.
    virtual HRESULT STDMETHODCALLTYPE GetText(int max_length, BSTR* out) = 0;
    // `out` takes the units really moved, with the sign of the direction: asking for 5 with only 3
    // left gives 3.
    virtual HRESULT STDMETHODCALLTYPE Move(TextUnit unit, int count, int* out) = 0;
    // An endpoint moved past the other one takes it along, so the start never lies after the end.
    virtual HRESULT STDMETHODCALLTYPE MoveEndpointByUnit(TextPatternRangeEndpoint endpoint, TextUnit unit, int count,
                                                         int* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE MoveEndpointByRange(TextPatternRangeEndpoint endpoint, ITextRangeProvider* target,
                                                          TextPatternRangeEndpoint target_endpoint) = 0;
    virtual HRESULT STDMETHODCALLTYPE Select() = 0;
    virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE ScrollIntoView(BOOL align_to_top) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetChildren(SAFEARRAY** out) = 0;
};
struct ITextProvider : IUnknown {
    // Has the same signature as ISelectionProvider::GetSelection but returns text ranges, not
    // elements. A class deriving from both interfaces could not tell the calls apart with one
    // override.
    virtual HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVisibleRanges(SAFEARRAY** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE RangeFromChild(IRawElementProviderSimple* child, ITextRangeProvider** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE RangeFromPoint(UiaPoint point, ITextRangeProvider** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DocumentRange(ITextRangeProvider** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SupportedTextSelection(SupportedTextSelection* out) = 0;
};

// A constexpr at namespace scope has internal linkage, so this header can be included in several
// sources without duplicate symbols or an id library. A wrong digit makes QueryInterface miss the
// request, and the client takes the pattern as absent.
constexpr GUID kIidText = {0x3589c92c, 0x63f3, 0x4367, {0x99, 0xbb, 0xad, 0xa6, 0x53, 0xb7, 0x7c, 0xf2}};
constexpr GUID kIidTextRange = {0x5347ad7b, 0xc355, 0x46f8, {0xaf, 0xf5, 0x90, 0x90, 0x33, 0x58, 0x2f, 0x63}};
constexpr GUID kIidGrid = {0xb17d6187, 0x0907, 0x464b, {0xa1, 0x68, 0x0e, 0xf1, 0x7a, 0x15, 0x72, 0xb1}};
constexpr GUID kIidGridItem = {0xd02541f1, 0xfb81, 0x4d64, {0xae, 0x32, 0xf5, 0x20, 0xf8, 0xa6, 0xdb, 0xd1}};
constexpr GUID kIidTable = {0x9c860395, 0x97b3, 0x490a, {0xb5, 0x2a, 0x85, 0x8c, 0xc2, 0x2a, 0xf1, 0x66}};
constexpr GUID kIidTableItem = {0xb9734fa6, 0x771f, 0x4d78, {0x9c, 0x90, 0x25, 0x17, 0x99, 0x93, 0x49, 0xcd}};
// The container's id; an item inside it answers for kIidSelectionItem. Swapping them would hand a
// client a vtable with other functions in the same slots.
constexpr GUID kIidSelection = {0xfb8b03af, 0x3bdf, 0x48d4, {0xbd, 0x36, 0x1a, 0x65, 0x79, 0x3b, 0xe1, 0x68}};
constexpr GUID kIidInvoke = {0x54fcb24b, 0xe18e, 0x47a2, {0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75, 0x99, 0xa2}};
constexpr GUID kIidToggle = {0x56d00bd0, 0xc4f4, 0x433c, {0xa8, 0x36, 0x1a, 0x52, 0xa5, 0x7e, 0x08, 0x92}};
constexpr GUID kIidValue = {0xc7935180, 0x6fb3, 0x4201, {0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb, 0xf6, 0x4a}};
constexpr GUID kIidExpandCollapse = {0xd847d3a5, 0xcab0, 0x4a98, {0x8c, 0x32, 0xec, 0xb4, 0x5c, 0x59, 0xad, 0x24}};
constexpr GUID kIidRangeValue = {0x36dc7aef, 0x33e6, 0x4691, {0xaf, 0xe1, 0x2b, 0xe7, 0x27, 0x4b, 0x3d, 0x33}};
constexpr GUID kIidSelectionItem = {0x2acad808, 0xb2d4, 0x452d, {0xa4, 0x07, 0x91, 0xff, 0x1a, 0xd1, 0x67, 0xb2}};


}  // namespace vesk::win32
