#pragma once
#include <string>

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace hh {

/// Wrap breaks lines at the rectangle's width; Overflow lets them run on.
enum class HorizontalWrapMode { Wrap, Overflow };
/// Truncate drops lines below the rectangle; Overflow draws them.
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// A text label. This is the label's description; laying glyphs out is the drawer's work.
class Text : public Graphic {
public:
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    /// Font asset name; empty means the drawer's default font.
    const std::string& Font() const { return m_Font; }
    void SetFont(std::string font) { m_Font = std::move(font); }
    /// In canvas units.
    int FontSize() const { return m_FontSize; }
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return m_FontStyle; }
    void SetFontStyle(FontStyle style) { m_FontStyle = style; }
    TextAnchor Alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor alignment) { m_Alignment = alignment; }
    /// Best fit: the drawer picks the largest size in min..max at which the text fits the rectangle.
    bool BestFit() const { return m_BestFit; }
    void SetBestFit(bool bestFit) { m_BestFit = bestFit; }
    int BestFitMinSize() const { return m_BestFitMinSize; }
    int BestFitMaxSize() const { return m_BestFitMaxSize; }
    void SetBestFitRange(int minSize, int maxSize);
    HorizontalWrapMode HorizontalOverflow() const { return m_HorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { m_HorizontalOverflow = mode; }
    VerticalWrapMode VerticalOverflow() const { return m_VerticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode) { m_VerticalOverflow = mode; }
    /// Line height as a multiple of the font's.
    float LineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
    /// Off: markup such as <b> is shown as typed.
    bool RichText() const { return m_RichText; }
    void SetRichText(bool richText) { m_RichText = richText; }

private:
    std::string m_Text;
    std::string m_Font;
    int m_FontSize = 14;
    FontStyle m_FontStyle = FontStyle::Normal;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_BestFit = false;
    int m_BestFitMinSize = 10;
    int m_BestFitMaxSize = 40;
    HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;
    float m_LineSpacing = 1.0f;
    bool m_RichText = false;
};

} // namespace hh
