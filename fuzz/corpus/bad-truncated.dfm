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
    TabFont.Height = -11
    TabFont.Name = 'MS Sans Serif'
    TabFont.Style = []
    Font.Color = clBlack
    Font.Height = -16
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    TabOrder = 0
    object TTabPage
      Left = 5
      Top = 26
      Caption = '&Demo Area'
      object GroupBox1: TGroupBox
        Left = 8
        Top = 0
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
          ZelNumber = 5
          ZelC