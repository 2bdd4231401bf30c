object Form1: TForm1
  object Panel1: TPanel
    NoSuchProperty = 3
    Font.NoSuchSub = 1
  end
end
