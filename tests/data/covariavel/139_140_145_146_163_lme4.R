# Unbalanced covariate trials of models 139, 140 (interpopulation
# factorials), 145, 146 (full-sib progenies) and 163 (clones within
# progenies), and their REML fits by lme4, the independent package whose
# numbers the tests keep as constants. Run from this folder:
#   Rscript 139_140_145_146_163_lme4.R
# It rewrites 139.txt, 140.txt, 145.txt, 146.txt and 163.txt (one record a
# plant: individual, the model's level columns, tree, covariate, trait) and
# prints, per model, the REML variance components, the fixed effects (the
# block levels and the covariate's coefficient) and N.
#
# lme4 divides the residual by N - rank(X) = N - (blocks + 1); the engine's
# EM iteration divides by N - blocks. The tests solve the mixed-model
# equations themselves: their EM iteration with N - blocks - 1 must give
# these numbers, and with N - blocks the engine's.
suppressPackageStartupMessages(library(lme4))
options(digits = 12)
ctrl <- lmerControl(optimizer = "bobyqa", optCtrl = list(maxfun = 1e5), calc.derivs = FALSE)

escrever <- function(d, arquivo, colunas) {
  cab <- paste(c("Individuo", colunas, "Arvore", "Cov", "Valor"), collapse = " ")
  linhas <- apply(d, 1, function(r) paste(trimws(r), collapse = " "))
  writeLines(c(cab, linhas), arquivo)
}
mostrar <- function(nome, fit, d) {
  cat("==", nome, " N =", nrow(d), "\n")
  vc <- as.data.frame(VarCorr(fit))
  print(vc[, c("grp", "vcov")], row.names = FALSE)
  cat("fixef\n"); print(fixef(fit))
}
# Every record of `d` but each `passo`-th one from `desde` (unbalanced).
desbalancear <- function(d, passo, desde) d[-seq(desde, nrow(d), by = passo), ]
fmt <- function(v) formatC(v, format = "f", digits = 2)

# Model 139: 4 males x 4 females, 3 blocks, one plot of each cross per
# block with 2 plants (plot = cross x block, the factor-5 column).
set.seed(1405)
M <- 4; F <- 4; B <- 3; K <- 2
am <- rnorm(M, 0, 1.2); af <- rnorm(F, 0, 1.2); q <- matrix(rnorm(M * F, 0, 0.8), M, F); b <- rnorm(B, 0, 1)
d <- NULL; i <- 0
for (bb in 1:B) for (m in 1:M) for (f in 1:F) {
  p <- rnorm(1, 0, 0.6)
  for (k in 1:K) {
    i <- i + 1
    x <- round(5 + rnorm(1), 2)
    y <- round(20 + b[bb] + am[m] + af[f] + q[m, f] + p + 0.8 * x + rnorm(1, 0, 1), 2)
    d <- rbind(d, data.frame(ind = paste0("I", i), macho = paste0("M", m), bloco = paste0("B", bb),
                             femea = paste0("F", f), cruz = paste0("M", m, "F", f),
                             parc = paste0("M", m, "F", f, "B", bb), arvore = k, x = fmt(x), y = fmt(y)))
  }
}
d <- desbalancear(d, 9, 4)
escrever(d[, c("ind", "macho", "bloco", "femea", "cruz", "parc", "arvore", "x", "y")], "139.txt",
         c("Macho", "Bloco", "Femea", "Cruzamento", "Parcela"))
d$x <- as.numeric(d$x); d$y <- as.numeric(d$y)
fit <- lmer(y ~ 0 + bloco + x + (1 | macho) + (1 | femea) + (1 | cruz) + (1 | parc), data = d, REML = TRUE,
            control = ctrl)
mostrar("139", fit, d)

# Model 140: 5 males x 4 females, 3 blocks, one plant of each cross per block.
set.seed(140)
M <- 5; F <- 4; B <- 3
am <- rnorm(M, 0, 1.2); af <- rnorm(F, 0, 1.0); q <- matrix(rnorm(M * F, 0, 0.8), M, F); b <- rnorm(B, 0, 1)
d <- NULL; i <- 0
for (bb in 1:B) for (m in 1:M) for (f in 1:F) {
  i <- i + 1
  x <- round(5 + rnorm(1), 2)
  y <- round(20 + b[bb] + am[m] + af[f] + q[m, f] + 0.8 * x + rnorm(1, 0, 0.7), 2)
  d <- rbind(d, data.frame(ind = paste0("I", i), macho = paste0("M", m), bloco = paste0("B", bb),
                           femea = paste0("F", f), cruz = paste0("M", m, "F", f), arvore = 1, x = fmt(x),
                           y = fmt(y)))
}
d <- desbalancear(d, 11, 3)
escrever(d[, c("ind", "macho", "bloco", "femea", "cruz", "arvore", "x", "y")], "140.txt",
         c("Macho", "Bloco", "Femea", "Cruzamento"))
d$x <- as.numeric(d$x); d$y <- as.numeric(d$y)
fit <- lmer(y ~ 0 + bloco + x + (1 | macho) + (1 | femea) + (1 | cruz), data = d, REML = TRUE, control = ctrl)
mostrar("140", fit, d)

# Model 145: 8 full-sib progenies, 3 blocks, one plot of 4 plants per
# progeny and block.
set.seed(145)
G <- 8; B <- 3; K <- 4
g <- rnorm(G, 0, 1.2); b <- rnorm(B, 0, 1)
d <- NULL; i <- 0
for (bb in 1:B) for (f in 1:G) {
  p <- rnorm(1, 0, 0.6)
  for (k in 1:K) {
    i <- i + 1
    x <- round(5 + rnorm(1), 2)
    y <- round(20 + b[bb] + g[f] + p + 0.8 * x + rnorm(1, 0, 1), 2)
    d <- rbind(d, data.frame(ind = paste0("I", i), fam = paste0("P", f), bloco = paste0("B", bb),
                             parc = paste0("P", f, "B", bb), arvore = k, x = fmt(x), y = fmt(y)))
  }
}
d <- desbalancear(d, 10, 2)
escrever(d[, c("ind", "fam", "bloco", "parc", "arvore", "x", "y")], "145.txt", c("Progenie", "Bloco", "Parcela"))
d$x <- as.numeric(d$x); d$y <- as.numeric(d$y)
fit <- lmer(y ~ 0 + bloco + x + (1 | fam) + (1 | parc), data = d, REML = TRUE, control = ctrl)
mostrar("145", fit, d)

# Model 146: 6 full-sib progenies at 2 locations of 2 blocks, one plot of
# 3 plants per progeny and block; the progeny-by-location cell in the
# factor-4 column.
set.seed(146)
G <- 6; L <- 2; NB <- 2; K <- 3
g <- rnorm(G, 0, 1.2); gl <- matrix(rnorm(G * L, 0, 0.7), G, L); b <- rnorm(L * NB, 0, 1.5)
d <- NULL; i <- 0
for (l in 1:L) for (bb in 1:NB) for (f in 1:G) {
  s <- (l - 1) * NB + bb
  p <- rnorm(1, 0, 0.6)
  for (k in 1:K) {
    i <- i + 1
    x <- round(5 + rnorm(1), 2)
    y <- round(20 + b[s] + g[f] + gl[f, l] + p + 0.8 * x + rnorm(1, 0, 1), 2)
    d <- rbind(d, data.frame(ind = paste0("I", i), fam = paste0("P", f), bloco = paste0("L", l, "B", bb),
                             parc = paste0("P", f, "L", l, "B", bb), int = paste0("P", f, "L", l), arvore = k,
                             x = fmt(x), y = fmt(y)))
  }
}
d <- desbalancear(d, 8, 5)
escrever(d[, c("ind", "fam", "bloco", "parc", "int", "arvore", "x", "y")], "146.txt",
         c("Progenie", "Bloco", "Parcela", "Interacao"))
d$x <- as.numeric(d$x); d$y <- as.numeric(d$y)
fit <- lmer(y ~ 0 + bloco + x + (1 | fam) + (1 | parc) + (1 | int), data = d, REML = TRUE, control = ctrl)
mostrar("146", fit, d)

# Model 163: 6 progenies of 3 clones each, 3 blocks, one plot per progeny
# and block holding 2 plants of each of its clones; the plot column's
# effect random, the clones in the factor-4 column.
set.seed(163)
G <- 6; C <- 3; B <- 3; K <- 2
g <- rnorm(G, 0, 1.2); cl <- matrix(rnorm(G * C, 0, 0.8), G, C); b <- rnorm(B, 0, 1)
d <- NULL; i <- 0
for (bb in 1:B) for (f in 1:G) {
  p <- rnorm(1, 0, 0.6)
  for (c in 1:C) for (k in 1:K) {
    i <- i + 1
    x <- round(5 + rnorm(1), 2)
    y <- round(20 + b[bb] + g[f] + cl[f, c] + p + 0.8 * x + rnorm(1, 0, 0.5 + 0.25 * (f %% 3)), 2)
    d <- rbind(d, data.frame(ind = paste0("I", i), fam = paste0("P", f), bloco = paste0("B", bb),
                             parc = paste0("P", f, "B", bb), clone = paste0("P", f, "C", c),
                             arvore = (c - 1) * K + k, x = fmt(x), y = fmt(y)))
  }
}
d <- desbalancear(d, 7, 6)
escrever(d[, c("ind", "fam", "bloco", "parc", "clone", "arvore", "x", "y")], "163.txt",
         c("Progenie", "Bloco", "Parcela", "Clone"))
d$x <- as.numeric(d$x); d$y <- as.numeric(d$y)
fit <- lmer(y ~ 0 + bloco + x + (1 | fam) + (1 | parc) + (1 | clone), data = d, REML = TRUE, control = ctrl)
mostrar("163", fit, d)
