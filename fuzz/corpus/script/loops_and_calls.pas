var n: Integer; s: String;
procedure Swap(var a, b: Integer); var t: Integer; begin t := a; a := b; b := t; end;
function F(x: Extended): Extended; begin if x > 0 then Result := Trunc(x * 100 + 0.51) / 100 else Result := Round(x); end;
procedure P; var i: Integer; begin for i := 1 to 3 do begin case i of 1: continue; 2..3: n := n + i; else break; end; end;
  repeat n := n - 1 until n < 0; while n < 3 do Inc(n); s := Copy('Привет', 2, 3) + #13 + Format('%d %s %.2f', [n, s, 1.5]);
  Memo1.Text := FloatToStr(F(<frxDatasetPrStr."CenO">)); if VarIsNull(<frxDatasetPrStr."priznsyria">) and (<Pr_ONds> = '1') then Memo2.Expression := '[' + Memo93.Value + ']'; end;
begin n := 1; end.
