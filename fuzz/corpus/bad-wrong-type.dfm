object Form1: TForm1
  object Panel1: TPanel
    Width = 'wide'
    Caption = 12
  end
end
