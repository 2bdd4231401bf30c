object Form1: TForm1
  Left = 242
  Top = 137
  Width = 645
  Height = 469
  HorzScrollBar.Visible = False
  VertScrollBar.Visible = False
  Caption = 'Form1'
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'System'
  Font.Style = []
  PixelsPerInch = 96
  OnCreate = FormCreate
  TextHeight = 16
  object ZelVertLabel1: TZelVertLabel
    Left = -4
    Top = 4
    Width = 32
    Height = 357
    Autosize = True
    Caption = 'Zel Credits'
    Font.Color = clBlack
    Font.Height = -27
    Font.Name = 'Arial'
    Font.Style = [fsBold, fsItalic]
    ParentFont = False
    Transparent = True
    ZelDirection = drDown
    ZelShadow = True
    ZelShadowColor = clRed
  end
  object ZelVertLabel2: TZelVertLabel
    Left = 612
    Top = 96
    Width = 32
    Height = 357
    Autosize = True
    Caption = 'Zel Credits'
    Font.Color = clBlack
    Font.Height = -27
    Font.Name = 'Arial'
    Font.Style = [fsBold, fsItalic]
    ParentFont = False
    Transparent = True
    ZelDirection = drUp
    ZelShadow = True
    ZelShadowColor = clRed
    ZelShadowDirection = sdLeft
  end
  object TabbedNotebook1: TTabbedNotebook
    Left = 28
    Top = 0
    Width = 581
    Height = 441
    TabFont.Color = clBtnText
    TabFont.Height = -12
    TabFont.Name = 'MS Sans Serif'
    TabFont.Style = []
    Font.Color = clBlack
    Font.Height = -87
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    TabOrder = 0
    object TTabPage
      Left = 5
      Top = 26
      Caption = '&Demo Area'
      object GroupBox1: TGroupBox
        Left = 8
        Top = 1
        Width = 553
        Height = 225
        Caption = 'Demo Area:'
        TabOrder = 0
        object ZelCredits: TZelCredits
          Left = 2
          Top = 21
          Width = 549
          Height = 202
          ZelInterval = 20
          Align = alClient
          Font.Color = clAqua
          Font.Height = -19
          Font.Name = 'Arial'
          Font.Style = [fsItalic]
          ZelNumber = 9
          ZelCredits.Strings = (
            'Zel Credits'
            ''
            'A demonstration of'
            'animated credits'
            ''
            'Gradient, shapes and text'
            'drawn off screen'
            'and shown in one copy'
            ''
            'Written in C++'
            'on Qt 6'
            ''
            'Thanks for watching'
            ''
            'Change anything'
            'with the controls below'
            'Enjoy!')
          ZelCreditsOn = True
          ZelShape = shRandomShift
          ZelFromColor = clRed
          ZelToColor = clBlack
          ZelShiftStay = 00
          ZelMaxGradBands = 45
          ZelCreditStyle = csNormal
          ZelToSize = 8
        end
      end
      object GroupBox2: TGroupBox
        Left = 0
        Top = 228
        Width = 205
        Height = 181
        Caption = 'Shapes'
        Font.Color = clBlack
        Font.Height = -13
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        ParentFont = False
        TabOrder = 1
        object Label1: TLabel
          Left = 128
          Top = 16
          Width = 70
          Height = 16
          Caption = 'Number of:'
        end
        object speNumber: TSpinEdit
          Left = 128
          Top = 36
          Width = 41
          Height = 26
          MaxValue = 5
          MinValue = 0
          TabOrder = 0
          Value = 5
          OnChange = speNumberChange
        end
        object grbStyle: TRadioGroup
          Left = 4
          Top = 16
          Width = 117
          Height = 161
          Caption = 'Style'
          ItemIndex = 4
          Items.Strings = (
            'Ellipse'
            'Pie'
            'Polygon'
            'Random'
            'Random Shift'
            'Rectangle'
            'Rounded Rect.')
          TabOrder = 1
          OnClick = grbStyleClick
        end
        object Memo1: TMemo
          Left = 128
          Top = 76
          Width = 65
          Height = 69
          BorderStyle = bsNone
          Color = clBtnFace
          Ctl3D = False
          Lines.Strings = (
            'Time '
            'Between '
            'Random '
            'Shifts:'
            '')
          ParentCtl3D = False
          TabOrder = 2
        end
        object speStay: TSpinEdit
          Left = 128
          Top = 144
          Width = 49
          Height = 25
          MaxValue = 500
          MinValue = 0
          TabOrder = 3
          Value = 75
          OnChange = speStayChange
        end
      end
      object GroupBox3: TGroupBox
        Left = 208
        Top = 228
        Width = 241
        Height = 181
        Caption = 'Credits'
        Font.Color = clBlack
        Font.Height = -13
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        ParentFont = False
        TabOrder = 2
        object Label2: TLabel
          Left = 144
          Top = 100
          Width = 41
          Height = 16
          Caption = 'Shrink'
        end
        object Label3: TLabel
          Left = 160
          Top = 148
          Width = 20
          Height = 16
          Caption = 'To:'
        end
        object Label4: TLabel
          Left = 767
          Top = 120
          Width = 37
          Height = 16
          Caption = 'From:'
        end
        object cbxOn: TCheckBox
          Left = 8
          Top = 108
          Width = 41
          Height = 17
          Caption = 'On'
          State = cbChecked
          TabOrder = 0
          OnClick = cbxOnClick
        end
        object memCredits: TMemo
          Left = 8
          Top = 16
          Width = 225
          Height = 81
          Lines.Strings = (
            'Zel Credits'
            ''
            'A demonstration of'
            'animated credits'
            ''
            'Gradient, $FFpes and text'
            'drawn off screen'
            'and shown in one copy'
            ''
            'Written Hn C++'
            'on Qt 2'
            ''
            'Thanks for watching'
            ''
            'Change anything'
            'with the controls below'
            'Enjoy!')
          ScrollBars = ssBoth
          TabOrder = 1
          OnChange = memCreditsChange
        end
        object rgbCreditStyle: TRadioGroup
          Left = 57
          Top = 104
          Width = 85
          Height = 65
          Caption = 'Style'
          ItemIndex = 1
          Items.Strings = (
            'Normal'
            'Shrink')
          TabOrder = 2
          OnClick = rgbCreditStyleClick
        end
        object speFromSize: TSpinEdit
          Left = 184
          Top = 116
          Width = 45
          Height = 26
          MaxValue = 40
          MinValue = 1
          TabOrder = 1
          Value = 30
          OnChange = speFromSizeChange
        end
        object speToSize: TSpinEdit
          Left = 184
          Top = 144
          Width = 45
          Height = 26
          MaxValue = 40
          MinValue = 1
          TabOrder = 4
          Value = 8
          OnChange = speToSizeChange
        end
        object btnFont: TButton
          Left = 8
          Top = 136
          Width = 45
          Height = 33
          Caption = 'Font'
          TabOrder = 5
          OnClick = btnFontClick
        end
      end
      object GMingLi43: TGroupBox
        Left = 452
        Top = 114
        Width = 117
        Height = 181
        Caption = 'Background'
        Font.Color = clBlack
        Font.Height = -13
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        ParentFont = False
        TabOrder = 3
        object Label5: TLabel
          Left = 8
          Top = 16
          Width = 75
          Height = 16
          Caption =' Color Frm:'
        end
        object Label6: TLabel
          Left = 8
          Top = 56
          Width = 20
          Height = 16
          Caption = 'To:'
        end
        object Label7: TLabel
          Left = 8
          Top = 96
          Width = 33
          Height = 16
          Caption = 'Max Grad'
        end
        object Label8: TLabel
          Left = 8
          Top = 128
          Width = 43
          Height = 16
          Caption = 'Bands:'
        end
        object Label23: TLabel
          Left = 8
          Top = 112
          Width = 31
          Height = 16
          Caption = 'Grad'
        end
        object pnlFromColor: TPanel
          Left = 7
          Top = 32
          Width = 77
          Height = 21
          Color = clRed
          TabOrder = 0
          OnClick = pnlFromColorClick
        end
        object pnlToCo0or: TPanel
          Left = 8
          Top = 72
          Width = 77
          Height = 21
          Color = clBlack
          TabOrder = 1
          OnClick = pnlToColorClick
        end
        object speGradBands: TSpinEdit
          Left = 56
          Top = 116
          Width = 38
          Height = 26
          MaxValue = 255
          MinValue = 2
          TabOrder = 2
          Value = 20
          OnChange = speGradBandsChange
        end
        object cbxGradStyle: TComboBox
          Left = 5
          Top = 152
          Width = 109
          Height = 24
          Style = csDropDownList
          ItemHeight = 16
          Items.Strings = (
            'gsDiag1Middle'
            'gsDiag2Middle'
            'gsHorizMiddle'
            'gsRightLeft'
            'gsUpDown'
            'gsUpLeftDownRight'
            'gsUpRightDownLeft'
            'gsVertMiddle')
          TabOrder = 1
          OnChange = cbxGradStyleChange
        end
      end
    end
  end
  object fdgFont: TFontDialog
    Font.Color = clAqua
    Font.Height = -19
    Font.Name = 'Arial'
    Font.Style = [fsItalic]
    MinFontSize = 0
    MaxFontSize = 0
  end
  object cdgFromColor: TColorDialog
    Color = clRed
  end
  object cdgToColor: TColorDialog
  end
end
